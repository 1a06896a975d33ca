// The language tankduel-feed speaks, from the locale variables by gettext's
// rule, and the translate hook's own part: the English text with its
// arguments and counts filled in when no translation is installed.

#include "src/client/words/language_choice.h"
#include "src/client/words/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tankduel {
namespace {

TEST(LanguageChoice, FollowsTheLocaleVariablesByGettextsRule) {
    const std::vector<std::string> available = {"de", "fr", "pt_BR", "ru"};
    const struct {
        LocaleVariables variables; // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        const char* chosen;
    } cases[] = {
        {{"", "", "", "ru_RU.UTF-8"}, "ru"},
        {{"", "", "", "de_AT.UTF-8@euro"}, "de"},
        {{"", "", "", "fr_FR"}, "fr"},
        {{"", "", "", "pt_BR.UTF-8"}, "pt_BR"},
        {{"", "", "", "pt_PT.UTF-8"}, ""},
        {{"", "", "", "en_GB.UTF-8"}, ""},
        {{"", "", "", "xx_YY.UTF-8"}, ""},
        {{"", "", "", ""}, ""},
        // LC_ALL over LC_MESSAGES over LANG.
        {{"", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}, "de"},
        {{"", "", "fr_FR.UTF-8", "ru_RU.UTF-8"}, "fr"},
        // LANGUAGE's first fitting preference, unless the locale is C.
        {{"xx:fr:de", "", "", "ru_RU.UTF-8"}, "fr"},
        {{"de", "ru_RU.UTF-8", "", ""}, "de"},
        {{"::ru", "", "", "de_DE.UTF-8"}, "ru"},
        {{"en:ru", "", "", "de_DE.UTF-8"}, ""},
        {{"ru", "C", "", "de_DE.UTF-8"}, ""},
        {{"ru", "", "", "POSIX"}, ""},
        {{"ru", "C.UTF-8", "", ""}, ""},
        {{"ru", "", "", ""}, ""},
        // None of LANGUAGE fits: English, as gettext, not the locale's.
        {{"xx", "", "", "ru_RU.UTF-8"}, ""},
        {{"C", "", "", "ru_RU.UTF-8"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("LANGUAGE=" + c.variables.language + " LC_ALL=" + c.variables.lcAll +
                     " LC_MESSAGES=" + c.variables.lcMessages + " LANG=" + c.variables.lang);
        EXPECT_EQ(chooseLanguage(c.variables, available), c.chosen);
    }
}

TEST(TranslateHook, WithoutATranslationGivesTheEnglishTextFilledIn) {
    EXPECT_EQ(trText("Test", "plain"), "plain");
    EXPECT_EQ(trText("Test", "%n line(s) of %n", nullptr, 12), "12 line(s) of 12");
    EXPECT_EQ(trText("Test", "100%", nullptr, 3), "100%");
    const struct {
        const char* text;
        std::string filled;
    } cases[] = {
        {"%1 needs %2", "bench needs --clients K"},
        {"%2 before %1", "--clients K before bench"},
        {"%1 and %1", "bench and bench"},
        {"100% of %1, %3 unknown", "100% of bench, %3 unknown"},
        {"%1", "bench"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withArgs(c.text, {"bench", "--clients K"}), c.filled) << c.text;
    // An argument's own %2 stays as it is.
    EXPECT_EQ(withArgs("%1: %2", {"50%2", "x"}), "50%2: x");
}

} // namespace
} // namespace tankduel
