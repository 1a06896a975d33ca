#pragma once
// The match window's design geometry, in logical pixels (scene coordinates):
// the client area at start, the bars aligned at its top, and the boxes of the
// tank pictures and shell markers at the start of a match. The window, the
// scene, the demo players and the test fixtures all read it from here.

namespace tankduel::design {

inline constexpr int kClientWidth = 367;
inline constexpr int kClientHeight = 480;

inline constexpr int kEdit1Height = 49;  // the message field, across the top
inline constexpr int kPanel1Height = 32; // the score bar, under it
inline constexpr int kLabelWidth = 120;  // each score label, at either end of the bar
// The playing field is the client area below the two bars.
inline constexpr int kFieldTop = kEdit1Height + kPanel1Height;

inline constexpr float kTankSize = 30; // a tank picture's box is square
inline constexpr float kShellWidth = 10;
inline constexpr float kShellHeight = 15;

struct Box {
    float x, y, width, height;
};

inline constexpr Box kImage1{8, 128, kTankSize, kTankSize};          // red tank
inline constexpr Box kImage2{280, 128, kTankSize, kTankSize};        // blue tank
inline constexpr Box kEllipse1{248, 184, kShellWidth, kShellHeight}; // red shell, hidden at start
inline constexpr Box kEllipse2{120, 160, kShellWidth, kShellHeight}; // blue shell, hidden at start

} // namespace tankduel::design
