#pragma once
// Why a number text did not read, and where: what a client writer is told
// about the line that closed the connection.
//
// Taken from the one grammar check (scanNumber) and the one range check
// (tryStrToSingle), never from a second grammar. Only run on a text that
// failed: reading a line never calls it, so the hot path does not pay for it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tankduel {

enum class NumberFault : std::uint8_t {
    None,       // the text reads
    Empty,      // nothing but spaces, or nothing at all
    EndsEarly,  // the text ended where the grammar needed more (after a lone sign)
    CannotTake, // the grammar cannot take the byte at `at`
    OutOfRange, // of the grammar, but beyond the largest 80-bit extended value
};

struct NumberDiagnosis {
    NumberFault fault = NumberFault::None;
    std::size_t at = 0; // bytes into the text: CannotTake's byte, otherwise the text's size
};

NumberDiagnosis diagnoseNumber(std::string_view text, char16_t separator) noexcept;

// What the reason for a closing line needs, copied out of the line, so that
// it outlives the connection's buffer. Plain data: no allocation.
struct NumberReason {
    static constexpr std::size_t kShownBytes = 32;

    std::int8_t text = 0; // 0 x, 1 y, 2 the angle
    NumberFault fault = NumberFault::None;
    char byte = 0;            // CannotTake: the byte not taken
    std::uint32_t column = 0; // 1-based byte column in the line where the reading stopped
    // The text's first bytes; one byte more than is shown tells that the
    // text goes on.
    std::uint8_t size = 0;
    char bytes[kShownBytes + 1] = {};

    std::string_view kept() const { return {bytes, size}; }
};

// The reason for a line whose number text `failedText` (a view into `line`,
// text 0 x, 1 y, 2 the angle) did not read. The column is that of the byte
// not taken; for the other faults, that just past the text (for an empty
// text, where it would start).
NumberReason describeNumberFailure(std::string_view line, int text, std::string_view failedText,
                                   char16_t separator) noexcept;

} // namespace tankduel
