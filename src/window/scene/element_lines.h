#pragma once
// The elements with the two digits their lines start with, in the order a
// watch-stream block has them (10, 11, 20, 21); the stream's writer and its
// reader share it.

#include "src/window/scene/scene_model.h"

namespace tankduel {

struct ElementLine {
    ElementId id;
    const char* prefix;
};
inline constexpr ElementLine kElementLines[] = {
    {ElementId::Image1, "10"},
    {ElementId::Ellipse1, "11"},
    {ElementId::Image2, "20"},
    {ElementId::Ellipse2, "21"},
};

inline constexpr bool isShell(ElementId id) {
    return id == ElementId::Ellipse1 || id == ElementId::Ellipse2;
}

} // namespace tankduel
