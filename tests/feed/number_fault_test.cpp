// Why a number text does not read, and where the reading stopped.

#include "src/feed/number_fault.h"

#include <gtest/gtest.h>

#include <string>

namespace tankduel {
namespace {

struct FaultCase {
    std::string text;
    NumberFault fault;
    // Counted from the start of the text, not of the line.
    std::size_t at; // bytes into the text
    char16_t separator = u'.';
};

TEST(DiagnoseNumber, SaysWhereAndWhyTheGrammarStopped) {
    using enum NumberFault;
    // `at` is the full length when there is no fault, trailing spaces included. For Empty it is
    // the length of the leading spaces, and for EndsEarly and OutOfRange it is the end of the
    // text. For CannotTake it is the offending byte. Spaces may surround a number but a tab may
    // not. 1e45 passes though it overflows a float, while the range limit lies between 1e4932 and
    // 1e4933.
    const FaultCase cases[] = {
        {"250", None, 3},
        {" -1.5e3 ", None, 8},
        {"1e45", None, 4}, // stores as infinity: no fault
        {"", Empty, 0},
        {"   ", Empty, 3},
        {"+", EndsEarly, 1},
        {"  -", EndsEarly, 3},
        {"1,5", CannotTake, 1},
        {"+1,5", CannotTake, 2},
        {"1,5", None, 3, u','},
        {"1.5", CannotTake, 1, u','},
        {"- 5", CannotTake, 1},
        {"12abc", CannotTake, 2},
        {" 12 abc ", CannotTake, 4},
        {"0x1A", CannotTake, 1},
        {"INF", CannotTake, 0},
        {"NaN", CannotTake, 0},
        {"1.2.3", CannotTake, 3},
        {"++1", CannotTake, 1},
        {"1e5e", CannotTake, 3},
        {"5 e2", CannotTake, 2},
        {"\t250", CannotTake, 0},
        {"250\t", CannotTake, 3},
        {std::string("1\0", 2), CannotTake, 1},
        {"1\xE9", CannotTake, 1},
        {"1e5000", OutOfRange, 6},
        {"-1e4933", OutOfRange, 7},
        {"1e4932", None, 6},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        const NumberDiagnosis d = diagnoseNumber(c.text, c.separator);
        EXPECT_EQ(d.fault, c.fault);
        EXPECT_EQ(d.at, c.at);
    }
}

TEST(DescribeNumberFailure, KeepsTheColumnInTheLineAndAtMost33BytesOfTheText) {
    const std::string line = "10" + std::string(40, '7') + "x 1;1";
    // The x text is 41 bytes: 40 sevens and the 'x' that fails.
    const std::string_view x = std::string_view(line).substr(2, 41);
    const NumberReason r = describeNumberFailure(line, 0, x, u'.');
    // Text 0 is the x text, since no number was read before it.
    EXPECT_EQ(r.text, 0);
    EXPECT_EQ(r.fault, NumberFault::CannotTake);
    EXPECT_EQ(r.byte, 'x');
    EXPECT_EQ(r.column, 43u); // the x, past 2 digits and 40 sevens
    // Of the 40 sevens, 33 bytes are kept, 32 shown before the dots plus one.
    EXPECT_EQ(r.kept(), std::string(33, '7'));

    // An empty text: the column where it would start.
    const std::string noSpace = "10250;90";
    // An empty view taken at offset 2 has no bytes, yet keeps its place in the line.
    const NumberReason empty = describeNumberFailure(noSpace, 0, std::string_view(noSpace).substr(2, 0), u'.');
    EXPECT_EQ(empty.fault, NumberFault::Empty);
    EXPECT_EQ(empty.column, 3u);
    EXPECT_TRUE(empty.kept().empty());
}

} // namespace
} // namespace tankduel
