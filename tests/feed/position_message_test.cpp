// Cutting position messages: lines and their five texts, and the edge rules
// for missing spaces and semicolons.

#include "src/feed/errors.h"
#include "src/feed/number_text.h"
#include "src/feed/position_line.h"
#include "tests/support/position_message.h"
#include "tests/support/str_to_float.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace tankduel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// What the handler does with a cut message: for a
// meaningful pair read x, y and u in this order, each value stored as a float,
// and stop at the first text that does not read.
struct Outcome {
    bool meaningful = false;
    std::vector<float> applied; // the values stored before the end or the failure
    bool failed = false;        // a number text did not read
};

Outcome apply(const PositionMessage& m, const TFormatSettings& settings) {
    Outcome outcome;
    outcome.meaningful = (m.n == "1" || m.n == "2") && (m.gun == "0" || m.gun == "1");
    if (!outcome.meaningful)
        return outcome;
    for (const std::string_view text : {m.x, m.y, m.u}) {
        try {
            outcome.applied.push_back(static_cast<float>(StrToFloat(text, settings)));
        } catch (const EConvertError&) {
            outcome.failed = true;
            break;
        }
    }
    return outcome;
}

struct LineCase {
    const char* name;
    std::string line;
    std::string n, gun, x, y, u;
    bool meaningful;
    std::vector<float> applied;
    bool failed;
    char16_t separator = u'.';
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.line << '"';
}

const LineCase kLines[] = {
    {"RedTank", "108 60;90", "1", "0", "8", "60", "90", true, {8, 60, 90}, false},
    {"BlueShell", "21+12.5 -3;-45", "2", "1", "+12.5", "-3", "-45", true, {12.5f, -3, -45}, false},
    {"Empty", "", "", "", "", "", "", false, {}, false},
    {"OneCharacter", "1", "1", "", "", "", "", false, {}, false},
    {"TwoDigitsOnly", "10", "1", "0", "", "", "", true, {}, true},
    {"PlayerThree", "30+250 140;90", "3", "0", "+250", "140", "90", false, {}, false},
    {"LeadingSpace", " 105 60;90", " ", "1", "05", "60", "90", false, {}, false},
    {"LetterO", "1O+250 140;90", "1", "O", "+250", "140", "90", false, {}, false},
    {"SemicolonFirst", "10+250;140 90", "1", "0", "+250;140", "", "90", true, {}, true},
    {"NoSemicolon", "10+250 140", "1", "0", "+250", "", "140", true, {250}, true},
    {"TwoSpaces", "10 250 140;90", "1", "0", "", "250 140", "90", true, {}, true},
    {"PaddedTexts", "10+250  140 ; 90 ", "1", "0", "+250", " 140 ", " 90 ", true, {250, 140, 90}, false},
    {"TwoSemicolons", "10+250 140;90;5", "1", "0", "+250", "140", "90;5", true, {250, 140}, true},
    {"LoneSeparator", "11. 5;0", "1", "1", ".", "5", "0", true, {0, 5, 0}, false},
    {"Exponents", "101e2 -0;1E+1", "1", "0", "1e2", "-0", "1E+1", true, {100, -0.0f, 10}, false},
    {"BeyondFloat", "201e45 0;0", "2", "0", "1e45", "0", "0", true, {kInf, 0, 0}, false},
    {"CommaWithFullStop", "10+1,5 2;0", "1", "0", "+1,5", "2", "0", true, {}, true},
    {"CommaWithComma", "10+1,5 2;0", "1", "0", "+1,5", "2", "0", true, {1.5f, 2, 0}, false, u','},
};

class CutPositionMessageTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(CutPositionMessageTable, CutsIntoFiveTexts) {
    const LineCase& c = GetParam();
    const PositionMessage m = CutPositionMessage(c.line);
    EXPECT_EQ(m.n, c.n);
    EXPECT_EQ(m.gun, c.gun);
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, c.y);
    EXPECT_EQ(m.u, c.u);
}

TEST_P(CutPositionMessageTable, ReadsItsNumbersInOrder) {
    const LineCase& c = GetParam();
    const Outcome outcome = apply(CutPositionMessage(c.line), TFormatSettings{c.separator});
    EXPECT_EQ(outcome.meaningful, c.meaningful);
    EXPECT_EQ(outcome.failed, c.failed);
    ASSERT_EQ(outcome.applied.size(), c.applied.size());
    for (std::size_t i = 0; i < c.applied.size(); ++i) {
        EXPECT_EQ(outcome.applied[i], c.applied[i]) << "value " << i;
        EXPECT_EQ(std::signbit(outcome.applied[i]), std::signbit(c.applied[i])) << "sign of value " << i;
    }
}

// The program reads a line in one pass; it must give what cutting and then
// reading gives, the failing text included.
TEST_P(CutPositionMessageTable, ReadsInOnePassAsCutAndRead) {
    const LineCase& c = GetParam();
    std::string_view failed = "(none)";
    const PositionLine read = readPositionLine(c.line, TFormatSettings{c.separator}, &failed);
    EXPECT_EQ(read.element.has_value(), c.meaningful);
    EXPECT_EQ(!read.complete(), c.failed);
    ASSERT_EQ(std::size_t(read.numbersRead), c.applied.size());
    for (std::size_t i = 0; i < c.applied.size(); ++i) {
        EXPECT_EQ(read.values[i], c.applied[i]) << "value " << i;
        EXPECT_EQ(std::signbit(read.values[i]), std::signbit(c.applied[i])) << "sign of value " << i;
    }
    const std::string texts[3] = {c.x, c.y, c.u};
    if (c.failed) {
        EXPECT_EQ(failed, texts[read.numbersRead]);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CutPositionMessageTable, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutPositionMessage, ViewsPointIntoTheLine) {
    const std::string line = "21+12.5 -3;-45";
    const PositionMessage m = CutPositionMessage(line);
    EXPECT_EQ(m.n.data(), line.data());
    EXPECT_EQ(m.gun.data(), line.data() + 1);
    EXPECT_EQ(m.x.data(), line.data() + 2);
    EXPECT_EQ(m.y.data(), line.data() + 8);
    EXPECT_EQ(m.u.data(), line.data() + 11);
}

TEST(CutPositionMessage, EdgeRules) {
    struct Case {
        std::string line, n, gun, x, y, u;
    };
    const Case cases[] = {
        {"1 ", "1", " ", "", "", ""},      // the space is the object digit
        {"10 ", "1", "0", "", "", ""},     // x empty, nothing after the space
        {"10;", "1", "0", "", "", ""},     // no space: the semicolon still cuts y
        {"10a;b", "1", "0", "", "a", "b"}, // no space: steps 4 and 5 after the digits
        {"10a;b;c", "1", "0", "", "a", "b;c"},
        {"10a b", "1", "0", "a", "", "b"},     // no semicolon after the space
        {"10a;b c", "1", "0", "a;b", "", "c"}, // the semicolon before the space stays in x
        {"10a b;", "1", "0", "a", "b", ""},
        {"10 ;", "1", "0", "", "", ""},
        {"10  ;;", "1", "0", "", " ", ";"},
        {"12345", "1", "2", "", "", "345"},
        {";;", ";", ";", "", "", ""},
        {"  ", " ", " ", "", "", ""},
        {"   ", " ", " ", "", "", ""},
        {"\x80\xff"
         "1 2;3",
         "\x80", "\xff", "1", "2", "3"}, // bytes from 0x80 are one character each
        {std::string("1\0"
                     "2 3;4",
                     7),
         "1", std::string(1, '\0'), "2", "3", "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\"");
        const PositionMessage m = CutPositionMessage(c.line);
        EXPECT_EQ(m.n, c.n);
        EXPECT_EQ(m.gun, c.gun);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
        EXPECT_EQ(m.u, c.u);
    }
}

TEST(CutPositionMessage, RebuildsLinesWithSpaceThenSemicolon) {
    for (const std::string line : {"10+250 140;90", "10 ;", "xy a b;c;d e", "10a;b c;d", "22 ;;;"}) {
        const PositionMessage m = CutPositionMessage(line);
        std::string rebuilt;
        rebuilt.append(m.n).append(m.gun).append(m.x).append(" ").append(m.y).append(";").append(m.u);
        EXPECT_EQ(rebuilt, line);
    }
}

} // namespace
} // namespace tankduel
