/*
 * Maps each KeyPlace to its XKB keycode and its US-layout Qt key through one table, and reads a
 * key event back to a place. keyReadingFor picks how events are read from the Qt platform name.
 * placeOf scans the table in order and returns the first row that matches.
 */
#include "src/client/play/key_places.h"

#include <Qt>

#include <iterator>

namespace tankduel {

namespace {

struct Place {
    KeyPlace place;
    std::uint32_t keycode; // XKB, on the standard PC keyboard (evdev codes + 8)
    int key;               // what it reads under the US layout
};

constexpr Place kPlaces[] = {
    {KeyPlace::W, 25, Qt::Key_W},
    {KeyPlace::A, 38, Qt::Key_A},
    {KeyPlace::S, 39, Qt::Key_S},
    {KeyPlace::D, 40, Qt::Key_D},
    {KeyPlace::Space, 65, Qt::Key_Space},
    {KeyPlace::Return, 36, Qt::Key_Return},
    {KeyPlace::KeypadEnter, 104, Qt::Key_Enter},
    {KeyPlace::Up, 111, Qt::Key_Up},
    {KeyPlace::Down, 116, Qt::Key_Down},
    {KeyPlace::Left, 113, Qt::Key_Left},
    {KeyPlace::Right, 114, Qt::Key_Right},
    {KeyPlace::N, 57, Qt::Key_N},
    {KeyPlace::M, 58, Qt::Key_M},
    {KeyPlace::R, 27, Qt::Key_R},
};

// entry() indexes kPlaces by int(place), so the rows must follow the enum's order; the
// static_assert below fails the build if a row is moved or left out.
constexpr bool inPlaceOrder() {
    for (int i = 0; i < int(std::size(kPlaces)); ++i)
        if (int(kPlaces[i].place) != i)
            return false;
    return true;
}
static_assert(inPlaceOrder(), "kPlaces is indexed by KeyPlace");

const Place& entry(KeyPlace place) {
    return kPlaces[int(place)];
}

} // namespace

KeyReading keyReadingFor(std::string_view platformName) {
    return platformName == "xcb" || platformName == "wayland" ? KeyReading::ByPlace : KeyReading::ByKey;
}

std::uint32_t placeKeycode(KeyPlace place) {
    return entry(place).keycode;
}

int placeKey(KeyPlace place) {
    return entry(place).key;
}

std::optional<KeyPlace> placeOf(KeyReading reading, std::uint32_t scanCode, int key) {
    // Under ByPlace an event with scan code 0 is still read by its key. For example, scanCode 0
    // with Qt::Key_W gives W, while scanCode 25 gives W whatever key says.
    const bool byPlace = reading == KeyReading::ByPlace && scanCode != 0;
    for (const Place& p : kPlaces)
        if (byPlace ? p.keycode == scanCode : p.key == key)
            return p.place;
    return std::nullopt;
}

} // namespace tankduel
