#pragma once
// Which translation tankduel-feed speaks, by gettext's rule over the locale
// variables: the locale is LC_ALL, else LC_MESSAGES, else LANG; unless it is
// C or POSIX (or unset), LANGUAGE, a colon list of preferences, comes first.

#include <span>
#include <string>
#include <string_view>

namespace tankduel {

struct LocaleVariables {
    std::string language = {};   // LANGUAGE
    std::string lcAll = {};      // LC_ALL
    std::string lcMessages = {}; // LC_MESSAGES
    std::string lang = {};       // LANG
};

// This process's.
LocaleVariables localeVariables();

// The first of the wanted languages that `available` holds, tried as
// "ll_CC" and then "ll" ("ru_RU.UTF-8" -> "ru"); empty for English: the
// locale is C, English comes first, or nothing wanted is available.
std::string chooseLanguage(const LocaleVariables& variables, std::span<const std::string> available);

} // namespace tankduel
