/*
 * Holds the global FormatSettings and decodes a single UTF-8 character. loadFormatSettings stores
 * the separator that readUserDecimalSeparator gives.
 */
#include "src/feed/decimal_separator.h"

namespace tankduel {

TFormatSettings FormatSettings;

std::optional<char32_t> decodeOneCharacter(std::string_view utf8) noexcept {
    if (utf8.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t value;
    // The lead byte gives the length and its payload bits. A stray continuation byte (0x80-0xBF)
    // or a byte of 0xF8 or above fails.
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The text must be exactly one character long: "é" with one more byte fails.
    if (utf8.size() != length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds 6 bits. For "é", C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length, this is the smallest value each length may encode. A minimum of 1 for one
    // byte rejects NUL, and C0 80, which decodes to 0, is overlong.
    static constexpr char32_t kSmallest[] = {0, 1, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt; // NUL, overlong or not a character
    return value;
}

char16_t userDecimalSeparator() {
    return readUserDecimalSeparator().separator;
}

UserDecimalSeparator loadFormatSettings() {
    UserDecimalSeparator user = readUserDecimalSeparator();
    // Writes the shared global, so it must finish before any worker reads FormatSettings.
    FormatSettings.DecimalSeparator = user.separator;
    return user;
}

} // namespace tankduel
