#pragma once
// The grammar of a number text, checked in one pass, and what the readings of
// its value need to know about it. Internal to the number reading and its
// reference rule (tests/support).
//
// Grammar: spaces (U+0020 only, not tabs), one optional sign, digits, an
// optional separator with digits (a digit or the separator must be there, so
// a lone separator reads as zero), an optional exponent: e or E, an optional
// sign and digits (none: exponent 0), spaces, the end. Bytes are characters
// as byte_text.h says.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tankduel {

// Decimal orders (the exponent of the leading significant digit: d.ddd x
// 10^order). The largest extended value is 1.18973...e4932, the smallest
// subnormal extended value 3.6e-4951; the largest float is 3.40282e38, the
// smallest subnormal float 1.4e-45.
inline constexpr std::int64_t kExtendedEdgeOrder = 4932;  // decided by strtold_l
inline constexpr std::int64_t kExtendedZeroOrder = -4952; // and below: reads as zero
inline constexpr std::int64_t kSingleInfinityOrder = 39;  // and above: stores as infinity
inline constexpr std::int64_t kSingleZeroOrder = -47;     // and below: stores as zero

// Where the parts of a valid number text stand.
struct NumberParts {
    const char* digits = nullptr;           // the first integer digit (after the sign)
    const char* intEnd = nullptr;           // end of the integer digits
    const char* separator = nullptr;        // the separator, or nullptr
    const char* fracEnd = nullptr;          // end of the fraction digits (== intEnd without separator)
    const char* numberEnd = nullptr;        // end of the number, before the trailing spaces
    std::int64_t exponent = 0;              // signed, clamped to about +-10^12
    std::int64_t order = 0;                 // decimal order of the value, when nonzero
    const char* firstSignificant = nullptr; // first nonzero digit, nullptr when the value is zero
    bool negative = false;
    // Set only when the text is not of the grammar: the byte the reading could
    // not take, or the text's end when it ended where more was needed.
    const char* stop = nullptr;
};

// False when the text is not of the grammar; then parts.stop says where.
bool scanNumber(std::string_view text, char16_t separator, NumberParts& parts) noexcept;

// Writes the value's magnitude as "0.<significant digits>e<order+1>" followed
// by a NUL: at most maxDigits significant digits, and when nonzero digits had
// to be left off, one more digit 1 in their place (it keeps the rounding).
// Needs a nonzero value and room for maxDigits + 32 characters. Gives the end
// (at the NUL).
char* writeCanonical(const NumberParts& parts, std::size_t maxDigits, char* out) noexcept;

} // namespace tankduel
