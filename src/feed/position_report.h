#pragma once
// What a client sends: position reports, each written as the line the
// server reads (position_line.h): player digit, object digit, x, a space, y,
// a semicolon, the angle, a line feed.

#include "src/feed/element.h"

#include <string>

namespace tankduel {

// Where one element stands: the top-left corner of its unturned box in scene
// pixels, and its angle in degrees, clockwise, 0 up.
struct PositionReport {
    Side side;
    GameObject object;
    double x, y, angle;

    Element element() const { return {side, object}; }
    bool operator==(const PositionReport&) const = default;
};

// The value with at most fractionDigits digits after the decimal separator,
// trailing zeros (and a bare separator) dropped, never "-0". The server
// matches a fraction mark byte for byte, so a separator beyond ASCII cannot be
// written: with one, the value is rounded to a whole number instead.
std::string formatNumber(double value, char16_t decimalSeparator, int fractionDigits = 2);

// The report as one whole line, LF included, its numbers as formatNumber
// writes them.
std::string formatReport(const PositionReport& report, char16_t decimalSeparator);

} // namespace tankduel
