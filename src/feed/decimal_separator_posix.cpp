#include "src/feed/decimal_separator.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace tankduel {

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

} // namespace tankduel
