#pragma once
// A received line with its numbers read: what the scene applies.
//
// The line is cut as position_message.h describes and its number texts are
// read as number_text.h describes, in one pass over its bytes: the digit pair
// picks the case, then x, y and the angle are read in order until one fails.
// A line that names none of the four cases only shows; its numbers are never
// read.

#include "src/feed/decimal_separator.h"

#include <cstdint>
#include <string_view>

namespace tankduel {

// The four meaningful digit pairs, in the order they are tested.
enum class UpdateCase : std::int8_t {
    None = -1, // any other pair: the line only shows
    RedTank,   // "10"
    RedShell,  // "11"
    BlueTank,  // "20"
    BlueShell, // "21"
};

struct PositionLine {
    std::string_view text; // the line as received, without its terminator
    UpdateCase update = UpdateCase::None;
    std::int8_t numbersRead = 0; // x, y, angle read in order before one failed
    float values[3] = {};        // as stored: rounded to 32 bits

    // Every number the case needs was read.
    bool complete() const { return update == UpdateCase::None || numbersRead == 3; }
};

// Reads the line in one pass into `read`. When a number text fails,
// `failedText` (if given) is set to that text exactly as cut. Allocates
// nothing, reads no locale and never throws; the views stay valid as long as
// the line does.
void readPositionLine(std::string_view line, const TFormatSettings& settings, PositionLine& read,
                      std::string_view* failedText = nullptr) noexcept;

// The same, giving the line read.
inline PositionLine readPositionLine(std::string_view line, const TFormatSettings& settings,
                                     std::string_view* failedText = nullptr) noexcept {
    PositionLine read;
    readPositionLine(line, settings, read, failedText);
    return read;
}

} // namespace tankduel
