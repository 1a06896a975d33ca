#include "src/feed/decimal_separator.h"

#include <windows.h>

namespace tankduel {

UserDecimalSeparator readUserDecimalSeparator() {
    // The user's regional settings: their locale's name, and the decimal
    // symbol they chose (which may differ from the locale's own).
    UserDecimalSeparator user{u'.', "C", true};
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0) {
        char narrow[LOCALE_NAME_MAX_LENGTH * 3] = {};
        if (WideCharToMultiByte(CP_UTF8, 0, name, -1, narrow, sizeof narrow, nullptr, nullptr) > 0)
            user.locale = narrow;
    }
    wchar_t symbol[8] = {};
    // Its length with the terminating NUL: one UTF-16 character gives 2.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8) == 2 &&
        (symbol[0] < 0xD800 || symbol[0] > 0xDFFF)) {
        user.separator = static_cast<char16_t>(symbol[0]);
        user.fallback = false;
    }
    return user;
}

} // namespace tankduel
