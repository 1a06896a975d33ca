#pragma once
// A received line with its numbers read: what the scene applies.
//
// Its texts are found as the reference cut finds them (x up to the first
// space after the two digits, y up to the next semicolon, the angle the rest;
// tests/support/position_message.h) and read as number_text.h describes, in
// one pass over its bytes: the digit pair names the element, then x, y and
// the angle are read in order until one fails. A line that names none of the
// four elements only shows; its numbers are never read. What a client writes
// is position_report.h's.

#include "src/feed/decimal_separator.h"
#include "src/feed/element.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tankduel {

struct PositionLine {
    std::string_view text; // the line as received, without its terminator
    // What its first two bytes name; none for any other pair: the line only shows.
    std::optional<Element> element;
    std::int8_t numbersRead = 0; // x, y, angle read in order before one failed
    float values[3] = {};        // as stored: rounded to 32 bits

    // Every number the element needs was read.
    bool complete() const { return !element || numbersRead == 3; }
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
