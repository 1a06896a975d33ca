// Numbers and lines as the feed writes them, read back with the server's own
// cutting and number reading, with a full stop and with a comma.

#include "src/client/decimal_symbol.h"
#include "src/client/position_report.h"
#include "src/feed/number_text.h"
#include "src/feed/position_message.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <string>

namespace tankduel {
namespace {

struct NumberCase {
    double value;
    char16_t decimal;
    const char* text;
};

TEST(FormatReport, NumbersUseTheDecimalSymbolAndDropTrailingZeros) {
    const NumberCase cases[] = {
        {290, u'.', "290"},        // a whole number has no symbol
        {290.5, u'.', "290.5"},    // the full stop
        {290.5, u',', "290,5"},    // the comma
        {12.25, u',', "12,25"},    // two fraction digits
        {-3.75, u',', "-3,75"},    // a minus sign
        {0.1, u',', "0,1"},        // trailing zeros dropped
        {7.004, u',', "7"},        // at most two fraction digits
        {7.996, u'.', "8"},        // rounded up to a whole number
        {-0.001, u'.', "0"},       // never minus zero
        {359.99, u'\'', "359'99"}, // any one ASCII symbol
        {12.5, u'\u066B', "12"},   // a symbol beyond ASCII: whole numbers (ties to even)
        {13.5, u'\u066B', "14"},   // ties to even, up
        {1e6, u',', "1000000"},    // no grouping
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.decimal), c.text) << c.value;
}

TEST(FormatReport, LinesReadBackWithTheServersCutAndNumbers) {
    for (char16_t decimal : {u'.', u','}) {
        const TFormatSettings settings{decimal};
        const std::string line = formatReport({Side::Blue, GameObject::Shell, 20.5, 140.25, -45.5}, decimal);
        ASSERT_EQ(line.back(), '\n');
        PositionMessage m = CutPositionMessage(std::string_view(line).substr(0, line.size() - 1));
        EXPECT_EQ(m.n, "2");
        EXPECT_EQ(m.gun, "1");
        float x = 0, y = 0, u = 0;
        ASSERT_TRUE(tryStrToSingle(m.x, settings, x)) << line;
        ASSERT_TRUE(tryStrToSingle(m.y, settings, y)) << line;
        ASSERT_TRUE(tryStrToSingle(m.u, settings, u)) << line;
        EXPECT_EQ(x, 20.5f);
        EXPECT_EQ(y, 140.25f);
        EXPECT_EQ(u, -45.5f);
    }
    EXPECT_EQ(formatReport({Side::Red, GameObject::Tank, 8, 128, 0}, u','), "108 128;0\n");
}

TEST(FormatReport, DecimalSymbolFollowsTheLocaleUnlessGiven) {
    EXPECT_EQ(feedDecimalSymbol(u'\''), u'\''); // given wins
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* locale;
        char16_t symbol;
    };
    for (Case c : {Case{"C", u'.'}, Case{"de_DE.UTF-8", u','}}) {
        locale_t probe = newlocale(LC_NUMERIC_MASK, c.locale, static_cast<locale_t>(0));
        if (probe == static_cast<locale_t>(0))
            continue; // not installed here
        freelocale(probe);
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(feedDecimalSymbol(std::nullopt), c.symbol) << c.locale;
    }
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(FormatReport, DecimalOptionTakesOneUsableCharacter) {
    struct Case {
        const char* text;
        std::optional<char16_t> symbol;
    };
    const Case cases[] = {
        {",", u','},
        {".", u'.'},
        {"\xD9\xAB", u'\u066B'},     // Arabic decimal separator, two bytes
        {"\xE2\x8E\x96", u'\u2396'}, // three bytes
        {"", std::nullopt},
        {",,", std::nullopt},
        {"7", std::nullopt},
        {"-", std::nullopt},
        {" ", std::nullopt},
        {"e", std::nullopt},
        {"\xC0\xAE", std::nullopt},         // overlong full stop
        {"\xED\xA0\x80", std::nullopt},     // a surrogate
        {"\xF0\x9F\x98\x80", std::nullopt}, // beyond one UTF-16 unit
        {"\xD9", std::nullopt},             // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeDecimalSymbol(c.text), c.symbol) << '"' << c.text << '"';
}

} // namespace
} // namespace tankduel
