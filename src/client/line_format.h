#pragma once
// Writing position lines as the server reads them: player digit, object
// digit, x, a space, y, a semicolon, the angle, a line feed.

#include "src/window/scene/side.h"

#include <string>

namespace tankduel {

enum class GameObject { Tank = 0, Shell = 1 };

// The value with at most fractionDigits digits after the decimal symbol,
// trailing zeros (and a bare symbol) dropped, never "-0". The server matches
// a fraction mark byte for byte, so a symbol beyond ASCII cannot be written:
// with one, the value is rounded to a whole number instead.
std::string formatNumber(double value, char16_t decimal, int fractionDigits = 2);

// One whole line, LF included.
std::string positionLine(Side side, GameObject object, double x, double y, double angle, char16_t decimal);

} // namespace tankduel
