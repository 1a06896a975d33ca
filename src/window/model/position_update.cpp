#include "window/model/position_update.h"

#include "feed/errors.h"
#include "feed/position_message.h"

#include <cstdint>
#include <string>

namespace tankduel {

namespace {

struct Case {
    char n, gun;
    ElementId moved;
    bool shell;
    ElementId target; // the opposing tank, for shells
};

// In the order they are tested.
constexpr Case kCases[] = {
    {'1', '0', ElementId::Image1, false, ElementId::Image1},
    {'1', '1', ElementId::Ellipse1, true, ElementId::Image2},
    {'2', '0', ElementId::Image2, false, ElementId::Image2},
    {'2', '1', ElementId::Ellipse2, true, ElementId::Image1},
};

const Case* findCase(std::string_view n, std::string_view gun) {
    if (n.size() != 1 || gun.size() != 1)
        return nullptr;
    for (const Case& c : kCases)
        if (n[0] == c.n && gun[0] == c.gun)
            return &c;
    return nullptr;
}

std::int32_t raised(std::int32_t counter) {
    // Wraps from the largest value to the smallest.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
}

} // namespace

bool shellHitsTank(const ElementState& shell, const ElementState& tank) {
    const double mx = shell.x, my = shell.y;
    const double tx = tank.x, ty = tank.y;
    return tx < mx && mx < tx + double(tank.width) && ty < my && my < ty + double(tank.height);
}

void applyPositionLine(SceneModel& scene, std::string_view line, const TFormatSettings& settings) {
    const PositionMessage message = CutPositionMessage(line);
    const Case* c = findCase(message.n, message.gun);

    // Numbers are read before the scene is locked; only the texts read
    // successfully, in order, are stored, which is what storing each right
    // after reading it would leave.
    const std::string_view texts[3] = {message.x, message.y, message.u};
    float values[3] = {};
    int read = 0;
    if (c)
        while (read < 3 && tryStrToSingle(texts[read], settings, values[read]))
            ++read;

    {
        SceneModel::Edit edit = scene.edit();
        edit.setEdit1Text(line);
        if (c) {
            if (read > 0)
                edit.setX(c->moved, values[0]);
            if (read > 1)
                edit.setY(c->moved, values[1]);
            if (read > 2)
                edit.setAngle(c->moved, values[2]);
            if (read == 3 && c->shell) {
                edit.makeVisible(c->moved);
                if (shellHitsTank(edit.element(c->moved), edit.element(c->target))) {
                    if (c->moved == ElementId::Ellipse1)
                        edit.setLabel1(edit.red() = raised(edit.red()));
                    else
                        edit.setLabel2(edit.blue() = raised(edit.blue()));
                }
            }
        }
    }
    if (c && read < 3) {
        StrToSingle(texts[read], settings); // throws EConvertError with its message
        throw EConvertError("'" + std::string(texts[read]) + "' is not a valid floating point value");
    }
}

} // namespace tankduel
