/*
 * Chooses the feed's decimal symbol: a symbol given as UTF-8 text is decoded to a single UTF-16
 * unit, and when none is given the user's own separator is used instead.
 */
#include "tools/feed/decimal_symbol.h"

#include "feed/number_text.h"

namespace tankduel {

char16_t feedDecimalSymbol(std::optional<char16_t> given) {
    return given ? *given : userDecimalSeparator();
}

std::optional<char16_t> decodeDecimalSymbol(std::string_view utf8) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    auto continuation = [&](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    char32_t c = 0;
    // Accepts exactly one code point of one to three bytes, so it fits a single UTF-16 unit; for
    // example "·" (C2 B7) gives U+00B7.
    if (utf8.size() == 1 && byte(0) < 0x80) {
        c = byte(0);
    } else if (utf8.size() == 2 && byte(0) >= 0xC2 && byte(0) < 0xE0 && continuation(1)) {
        c = (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    } else if (utf8.size() == 3 && (byte(0) & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        c = (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        if (c < 0x800 || (c >= 0xD800 && c < 0xE000))
            return std::nullopt; // overlong or a surrogate
    } else {
        return std::nullopt;
    }
    constexpr std::u32string_view kTaken = U"0123456789+- ;eE\r\n";
    // NUL and the digits, signs, space, semicolon, exponent letters and line ends are refused, so
    // "." passes but "e" does not.
    if (c == 0 || kTaken.find(c) != std::u32string_view::npos)
        return std::nullopt;
    return static_cast<char16_t>(c);
}

} // namespace tankduel
