// Numbers and lines as the feed writes them, read back with the server's own
// cutting and number reading, with a full stop and with a comma.

#include "src/feed/number_text.h"
#include "src/feed/position_report.h"
#include "tests/support/position_message.h"

#include <gtest/gtest.h>

#include <string>

namespace tankduel {
namespace {

struct NumberCase {
    double value;
    char16_t separator;
    const char* text;
};

TEST(FormatReport, NumbersUseTheDecimalSeparatorAndDropTrailingZeros) {
    const NumberCase cases[] = {
        {290, u'.', "290"},        // a whole number has no separator
        {290.5, u'.', "290.5"},    // the full stop
        {290.5, u',', "290,5"},    // the comma
        {12.25, u',', "12,25"},    // two fraction digits
        {-3.75, u',', "-3,75"},    // a minus sign
        {0.1, u',', "0,1"},        // trailing zeros dropped
        {7.004, u',', "7"},        // at most two fraction digits
        {7.996, u'.', "8"},        // rounded up to a whole number
        {-0.001, u'.', "0"},       // never minus zero
        {359.99, u'\'', "359'99"}, // any one ASCII separator
        {12.5, u'\u066B', "12"},   // a separator beyond ASCII: whole numbers (ties to even)
        {13.5, u'\u066B', "14"},   // ties to even, up
        {1e6, u',', "1000000"},    // no grouping
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.separator), c.text) << c.value;
}

TEST(FormatReport, LinesReadBackWithTheServersCutAndNumbers) {
    for (char16_t separator : {u'.', u','}) {
        const TFormatSettings settings{separator};
        const std::string line = formatReport({Side::Blue, GameObject::Shell, 20.5, 140.25, -45.5}, separator);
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

} // namespace
} // namespace tankduel
