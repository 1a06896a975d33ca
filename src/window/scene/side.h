#pragma once
// The two sides of a match, everywhere: in the scene, the tank bitmaps and
// the client.

namespace tankduel {

// The value is the player digit that starts a line. Red is player 1 (tank
// Image1, shell Ellipse1, counter red, Label1); blue is player 2 (Image2,
// Ellipse2, blue, Label2).
enum class Side { Red = 1, Blue = 2 };

} // namespace tankduel
