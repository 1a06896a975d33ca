/*
 * Picks a translation from the locale variables. The locale is LC_ALL, else LC_MESSAGES, else
 * LANG, and a C or POSIX locale means English. Otherwise each LANGUAGE entry is tried in order, or
 * the locale alone if LANGUAGE gives none, first whole and then as its language part. An empty
 * result means English.
 */
#include "src/client/words/language_choice.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tankduel {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "ru_RU.UTF-8@euro" -> "ru_RU".
std::string_view withoutCodeset(std::string_view name) {
    // With neither '.' nor '@', find_first_of gives npos and the whole name stays.
    return name.substr(0, name.find_first_of(".@"));
}

bool isC(std::string_view locale) {
    const std::string_view name = withoutCodeset(locale);
    // An empty locale counts as C, so leaving all the variables unset gives English.
    return name.empty() || name == "C" || name == "POSIX";
}

bool isEnglish(std::string_view name) {
    return name == "en" || name.starts_with("en_") || isC(name);
}

// The available translation for one wanted name, if any.
std::string findAvailable(std::string_view wanted, std::span<const std::string> available) {
    const std::string_view full = withoutCodeset(wanted);
    const std::string_view language = full.substr(0, full.find('_'));
    // "pt_BR" tries "pt_BR" and then "pt". A name with no '_' is tried twice as itself.
    for (std::string_view name : {full, language})
        if (std::find(available.begin(), available.end(), name) != available.end())
            return std::string(name);
    return {};
}

} // namespace

LocaleVariables localeVariables() {
    return {variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")};
}

std::string chooseLanguage(const LocaleVariables& variables, std::span<const std::string> available) {
    const std::string& locale = !variables.lcAll.empty()        ? variables.lcAll
                                : !variables.lcMessages.empty() ? variables.lcMessages
                                                                : variables.lang;
    if (isC(locale))
        return {};
    std::vector<std::string_view> wanted;
    std::string_view list = variables.language;
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        // Empty entries, as in "de::fr" or a leading colon, are skipped, leaving de and fr.
        if (colon != 0)
            wanted.push_back(list.substr(0, colon));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // A LANGUAGE that is empty or only colons falls back to the locale.
    if (wanted.empty())
        wanted.push_back(locale);
    for (std::string_view name : wanted) {
        // English ends the search even if a later entry is available: "en:de" gives English. A C
        // entry does the same.
        if (isEnglish(name))
            return {};
        if (std::string found = findAvailable(name, available); !found.empty())
            return found;
    }
    return {};
}

} // namespace tankduel
