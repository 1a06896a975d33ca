#pragma once
// How a received byte reads as a character. Every layer that shows, cuts or
// compares a received line follows this one rule.
//
// A line is one character per byte: a byte 0x00-0x7F stands for the ASCII
// character of that code, and every byte 0x80-0xFF for U+FFFD, the
// replacement character. So cutting bytes gives the same texts as cutting
// characters, and a character beyond ASCII other than U+FFFD never matches a
// received byte.

#include <string_view>

namespace tankduel {

inline constexpr char16_t kReplacementCharacter = u'\uFFFD';
// U+FFFD in UTF-8, for texts written out (error messages).
inline constexpr std::string_view kReplacementCharacterUtf8 = "\xEF\xBF\xBD";

constexpr char16_t characterOfByte(char byte) noexcept {
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 ? char16_t(b) : kReplacementCharacter;
}

constexpr bool byteStandsFor(char byte, char16_t character) noexcept {
    return characterOfByte(byte) == character;
}

} // namespace tankduel
