#pragma once
// The decimal separator of the user's regional settings, which number texts
// use for their fraction.

#include <optional>
#include <string>
#include <string_view>

namespace tankduel {

struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
};

// Filled once at start-up (loadFormatSettings), before any connection worker
// exists; read-only afterwards, so workers read it without a lock. Holds the
// full stop until it is loaded.
extern TFormatSettings FormatSettings;

// The decimal separator of the user's locale: the LC_NUMERIC category that
// LC_ALL, LC_NUMERIC and LANG select, read with newlocale/nl_langinfo_l (the
// process's own locale is neither used nor changed); on Windows, the decimal
// symbol of the user's regional settings (LOCALE_SDECIMAL). The full stop when that
// separator is not exactly one UTF-16 character (empty, longer, outside the
// BMP, not UTF-8) or the locale cannot be loaded.
char16_t userDecimalSeparator();

// The same with where it came from, for telling the user.
struct UserDecimalSeparator {
    char16_t separator = u'.';
    std::string locale; // the first non-empty of LC_ALL, LC_NUMERIC and LANG, else "C"; Windows: the user's locale name
    bool fallback = false; // that locale gave no usable separator: the full stop stands in
};
UserDecimalSeparator readUserDecimalSeparator();

// Sets FormatSettings.DecimalSeparator to the user's separator and gives it
// with where it came from. Call once, at start-up, before any thread reads
// FormatSettings.
UserDecimalSeparator loadFormatSettings();

// The one character that `utf8` encodes, when it is exactly one well-formed
// UTF-8 character other than NUL; empty for anything else (overlong forms,
// surrogates, more than one character).
std::optional<char32_t> decodeOneCharacter(std::string_view utf8) noexcept;

} // namespace tankduel
