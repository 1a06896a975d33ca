// The decimal separator of the user's locale, as the server reads it once at
// start-up, whatever LC_ALL, LC_NUMERIC and LANG say.

#include "src/feed/decimal_separator.h"
#include "src/feed/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <locale.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tankduel {
namespace {

// Sets environment variables for the life of the object.
class ScopedEnvironment {
public:
    // Each of the three variables is saved and then unset before `values` are applied, so any of
    // them not named here is absent during the test rather than inherited from the shell that runs
    // it.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const char* old = std::getenv(name);
            // An unset variable is kept as nullopt, so the destructor can tell it apart from one
            // that was set, even to an empty string.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : values)
            setenv(name, value, 1);
    }
    // Only the three saved names are put back: each gets its old value again, or is unset if it
    // had none.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

bool germanInstalled() {
    // Asks for a numeric-only locale object; a null locale_t means the name is not available on
    // this machine.
    const locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (german == static_cast<locale_t>(0))
        return false;
    // The object only proves the locale exists, so it is freed at once.
    freelocale(german);
    return true;
}

TEST(DecimalSeparator, FullStopInTheCLocale) {
    {
        ScopedEnvironment env{{"LC_ALL", "C"}};
        EXPECT_EQ(userDecimalSeparator(), u'.');
    }
    {
        // With none of the three set, the reading falls to the C locale, so the full stop again.
        ScopedEnvironment env{};
        EXPECT_EQ(userDecimalSeparator(), u'.');
    }
}

TEST(DecimalSeparator, FullStopWhenTheLocaleCannotBeRead) {
    // A locale name that cannot be loaded gives the full stop too.
    ScopedEnvironment env{{"LC_ALL", "xx_NOWHERE.UTF-8"}};
    EXPECT_EQ(userDecimalSeparator(), u'.');
}

TEST(DecimalSeparator, CommaInAGermanLocale) {
    if (!germanInstalled())
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    {
        ScopedEnvironment env{{"LC_ALL", "de_DE.UTF-8"}};
        EXPECT_EQ(userDecimalSeparator(), u',');
    }
    {
        // LC_NUMERIC outranks LANG, so LANG=C does not undo the German number format.
        ScopedEnvironment env{{"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "C"}};
        EXPECT_EQ(userDecimalSeparator(), u',');
    }
    {
        ScopedEnvironment env{{"LANG", "de_DE.UTF-8"}};
        EXPECT_EQ(userDecimalSeparator(), u',');
    }
    {
        ScopedEnvironment env{{"LC_ALL", "C"}, {"LC_NUMERIC", "de_DE.UTF-8"}};
        EXPECT_EQ(userDecimalSeparator(), u'.'); // LC_ALL wins
    }
}

TEST(DecimalSeparator, LoadFormatSettingsWithACommaLocale) {
    if (!germanInstalled())
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    // The global settings are copied before loading and put back before any check, so later tests
    // see them unchanged whatever the checks find.
    const TFormatSettings saved = FormatSettings;
    {
        ScopedEnvironment env{{"LC_ALL", "de_DE.UTF-8"}};
        // The environment is restored when the block ends, but the loaded separator stays in
        // FormatSettings: it is read once, not at each use.
        loadFormatSettings();
    }
    const TFormatSettings loaded = FormatSettings;
    FormatSettings = saved;
    EXPECT_EQ(loaded.DecimalSeparator, u',');
    float value = 0;
    EXPECT_TRUE(tryStrToSingle("12,5", loaded, value));
    EXPECT_EQ(value, 12.5f);
    // With ',' as the separator, the full stop is refused.
    EXPECT_FALSE(tryStrToSingle("12.5", loaded, value));
}

} // namespace
} // namespace tankduel
