#pragma once
// The four free elements of a match, named as a position line names them:
// by its player digit (the side) and its object digit. The one name of an
// element for the lines read and written, the scene, the watch stream and
// the client.

#include <cstdint>
#include <optional>

namespace tankduel {

// The player digit. Red is player 1 (tank Image1, shell Ellipse1, counter
// red, Label1); blue is player 2 (Image2, Ellipse2, blue, Label2).
enum class Side : std::uint8_t { Red = 1, Blue = 2 };

// The object digit.
enum class GameObject : std::uint8_t { Tank = 0, Shell = 1 };

constexpr Side opponent(Side side) {
    return side == Side::Red ? Side::Blue : Side::Red;
}

// One byte, its index: what a position line names is read on every line.
class Element {
public:
    constexpr Element(Side side, GameObject object)
        : index_(static_cast<std::uint8_t>((int(side) - 1) * 2 + int(object))) {}

    static const Element RedTank, RedShell, BlueTank, BlueShell;

    constexpr Side side() const { return static_cast<Side>(index_ / 2 + 1); }
    constexpr GameObject object() const { return static_cast<GameObject>(index_ % 2); }
    constexpr bool isShell() const { return object() == GameObject::Shell; }
    // 0 to 3 in the order of the digits, 10, 11, 20, 21: a place in arrays
    // of the four.
    constexpr int index() const { return index_; }
    constexpr char playerDigit() const { return static_cast<char>('0' + int(side())); }
    constexpr char objectDigit() const { return static_cast<char>('0' + int(object())); }
    constexpr bool operator==(const Element&) const = default;

private:
    std::uint8_t index_;
};

inline constexpr Element Element::RedTank{Side::Red, GameObject::Tank};     // Image1
inline constexpr Element Element::RedShell{Side::Red, GameObject::Shell};   // Ellipse1
inline constexpr Element Element::BlueTank{Side::Blue, GameObject::Tank};   // Image2
inline constexpr Element Element::BlueShell{Side::Blue, GameObject::Shell}; // Ellipse2

inline constexpr int kElementCount = 4;
// In the order of their digits (index()): 10, 11, 20, 21.
inline constexpr Element kElements[kElementCount] = {Element::RedTank, Element::RedShell, Element::BlueTank,
                                                     Element::BlueShell};

// The tank that a side's shell scores on.
constexpr Element targetOf(Side shooter) {
    return {opponent(shooter), GameObject::Tank};
}

// The element that a line starting with these two bytes names; none for any
// other pair (the line only shows).
constexpr std::optional<Element> elementOfDigits(char player, char object) {
    const unsigned side = static_cast<unsigned char>(player) - unsigned('1');
    const unsigned what = static_cast<unsigned char>(object) - unsigned('0');
    if (side > 1 || what > 1)
        return std::nullopt;
    return Element{static_cast<Side>(side + 1), static_cast<GameObject>(what)};
}

} // namespace tankduel
