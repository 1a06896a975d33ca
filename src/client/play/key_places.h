#pragma once
// Keys by their place on the keyboard, not by what they read: under a Russian
// layout the key in W's place reads ц, under a French one z, while the
// players' fingers stay where they are. A key is let go by the same place it
// was pressed by, whatever it reads by then.
//
// On X11 and Wayland a key event carries the key's XKB keycode (Qt's
// nativeScanCode()), which names the place whatever the layout; elsewhere
// (the offscreen platform, other systems) only key(), what the key reads, is
// known, and the keys are read by that.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tankduel {

// The places the duel uses, named after what they read under the US layout.
enum class KeyPlace { W, A, S, D, Space, Return, KeypadEnter, Up, Down, Left, Right, N, M, R };

// How key events are read: by the keycode of the place, or by key().
enum class KeyReading { ByPlace, ByKey };

// ByPlace on Qt's xcb and wayland platforms, ByKey on any other.
KeyReading keyReadingFor(std::string_view platformName);

// The XKB keycode of the place (W 25, A 38, S 39, D 40, Space 65, Return 36,
// keypad Enter 104, Up 111, Left 113, Right 114, Down 116, N 57, M 58, R 27).
std::uint32_t placeKeycode(KeyPlace place);

// The Qt::Key the place reads under the US layout.
int placeKey(KeyPlace place);

// The place a key event stands for, if the duel uses it. ByPlace reads the
// scan code; an event without one (0: made up by a program, not a keyboard)
// is read by its key. A scan code of another place is none of ours, whatever
// it reads.
std::optional<KeyPlace> placeOf(KeyReading reading, std::uint32_t scanCode, int key);

} // namespace tankduel
