#include "src/feed/decimal_separator.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace tankduel {

TFormatSettings FormatSettings;

std::optional<char32_t> decodeOneCharacter(std::string_view utf8) noexcept {
    if (utf8.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    std::size_t length;
    char32_t value;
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
    if (utf8.size() != length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 1, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt; // NUL, overlong or not a character
    return value;
}

UserDecimalSeparator readUserDecimalSeparator() {
    const char* locale = "C";
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // The full stop until the locale gives a usable one.
    UserDecimalSeparator user{u'.', locale, true};
    // The numeric category of the user's locale, as LC_ALL, LC_NUMERIC and
    // LANG select it; the process's own C library locale is not touched.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0))
        return user;
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    if (radix != nullptr) {
        const auto c = decodeOneCharacter(radix);
        if (c && *c <= 0xFFFF) {
            user.separator = static_cast<char16_t>(*c);
            user.fallback = false;
        }
    }
    freelocale(numeric);
    return user;
}

char16_t userDecimalSeparator() {
    return readUserDecimalSeparator().separator;
}

UserDecimalSeparator loadFormatSettings() {
    UserDecimalSeparator user = readUserDecimalSeparator();
    FormatSettings.DecimalSeparator = user.separator;
    return user;
}

} // namespace tankduel
