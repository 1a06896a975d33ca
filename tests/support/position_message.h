#pragma once
// Cutting a received line into the five texts of a position message.
//
// A line is one character per byte (byte_text.h), so cutting on bytes gives
// the same texts as cutting on characters.

#include <string_view>

namespace tankduel {

// Views into the line that was cut; valid as long as the line is.
struct PositionMessage {
    std::string_view n;   // player digit
    std::string_view gun; // object digit
    std::string_view x;
    std::string_view y;
    std::string_view u; // angle
};

// Cuts the line: n is the first character,
// gun the second (each empty when the line is shorter); x runs from the third
// character up to the first space after it (empty without a space); y runs
// from after that space up to the next semicolon (empty without one); u is the
// rest. Without a space, the semicolon search starts right after gun. Changes,
// trims and checks nothing; never fails, whatever the text. The texts are
// views into line, so that line == n + gun + x + " " + y + ";" + u whenever
// the part after gun holds a space and a later semicolon.
//
// The reference rule of the cut: the tests and the fuzzer hold the program's
// one-pass reading (readPositionLine, src/feed/position_line.h) against it,
// and the hot-path benchmark takes it as its yardstick for finding the texts.
// The program never calls it.
PositionMessage CutPositionMessage(std::string_view line) noexcept;

} // namespace tankduel
