// Reading number texts: the grammar and storing as a 32-bit float.

#include "src/feed/errors.h"
#include "src/feed/number_fault.h"
#include "src/feed/number_text.h"
#include "tests/support/str_to_float.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <locale.h>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace tankduel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const TFormatSettings kFullStop{u'.'};
const TFormatSettings kComma{u','};

// Plain == treats 0.0 and -0.0 as equal, so the sign bit is compared as well; a NaN never compares
// equal, so any NaN fails this check.
bool sameFloat(float a, float b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// The message EConvertError must carry for a text.
std::string notValidMessage(const std::string& shown) {
    return "'" + shown + "' is not a valid floating point value";
}

// Reads text with all three functions: they must agree on validity, and the
// stored value of tryStrToSingle and StrToSingle must be StrToFloat's value
// rounded to float (either neighbour near a halfway point). Returns the stored
// value, or nothing when the text is invalid.
std::optional<float> readAll(const std::string& text, const TFormatSettings& settings) {
    float fast = 0;
    const bool fastValid = tryStrToSingle(text, settings, fast);
    // Left empty when StrToFloat throws EConvertError; any other exception is not caught here and
    // ends the calling test.
    std::optional<long double> extended;
    try {
        extended = StrToFloat(text, settings);
    } catch (const EConvertError&) {}
    // Both readers must accept or reject the same text; a mismatch is recorded but the function
    // goes on, using the float reader's verdict.
    EXPECT_EQ(fastValid, extended.has_value()) << "validity of \"" << text << '"';
    if (!fastValid) {
        // When the float reader rejects a text, the throwing float variant must reject it too.
        EXPECT_THROW(StrToSingle(text, settings), EConvertError) << '"' << text << '"';
        return std::nullopt;
    }
    // Reached only when the validity check above has already failed; returning here avoids
    // dereferencing an empty value.
    if (!extended)
        return std::nullopt;
    // A valid text never gives NaN or infinity in extended precision, so texts that would overflow
    // long double must be rejected; the TopOfTheExtendedRange cases rely on this.
    EXPECT_FALSE(std::isnan(*extended)) << '"' << text << '"';
    EXPECT_FALSE(std::isinf(*extended)) << '"' << text << '"';
    EXPECT_FALSE(std::isnan(fast)) << '"' << text << '"';
    // viaExtended is rounded twice (decimal to long double, then to float), while the float path
    // may round once. So it is only a reference; for "1e45" it is infinity, and the nextafter
    // calls then give the largest float and infinity.
    const float viaExtended = static_cast<float>(*extended);
    const bool neighbour = fast == std::nextafter(viaExtended, kInf) || fast == std::nextafter(viaExtended, -kInf);
    EXPECT_TRUE(sameFloat(fast, viaExtended) || neighbour)
        << '"' << text << "\": " << fast << " against " << viaExtended;
    // The throwing variant must store exactly the same float as the try variant, sign of zero
    // included.
    EXPECT_TRUE(sameFloat(StrToSingle(text, settings), fast)) << '"' << text << '"';
    return fast;
}

// ---------------------------------------------------------------------------
// Number texts and what they read as

struct NumberCase {
    const char* name;
    std::string text;
    std::optional<float> stored; // nothing: invalid
    // Most cases read with a full stop; only the comma, replacement-character, Arabic and
    // odd-separator cases set it.
    char16_t separator = u'.';
    // The text as the error message shows it, where that differs (bytes from
    // 0x80 are U+FFFD, written in UTF-8).
    const char* shown = nullptr;
};

// gtest calls this overload to print a parameter in failure messages, so a failing case shows its
// name and raw text.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name << " \"" << c.text << '"';
}

// The valid cases show that only spaces are trimmed at the ends, that an exponent mark without
// digits is ignored ("3e" reads 3), and that a lone separator reads as zero. A value beyond the
// float range is still valid and stores as infinity; one below it stores as a zero of the same
// sign.
const NumberCase kNumbers[] = {
    {"Integer", "250", 250.0f},
    {"Spaces", "  250 ", 250.0f},
    {"SpaceBefore", " 250", 250.0f},
    {"SpaceAfter", "250 ", 250.0f},
    {"PlusSign", "+12.5", 12.5f},
    {"MinusSign", "-0.75", -0.75f},
    {"NoIntegerDigits", ".5", 0.5f},
    {"NoFractionDigits", "7.", 7.0f},
    {"LoneSeparator", ".", 0.0f},
    {"SignedLoneSeparator", "-.", -0.0f},
    {"Exponent", "2.5E-1", 0.25f},
    {"ExponentMarkAlone", "3e", 3.0f},
    {"ExponentMarkAndSign", "3E+", 3.0f},
    {"BeyondFloat", "1e45", kInf},
    {"BeyondFloatNegative", "-1e45", -kInf},
    {"BelowFloat", "1e-50", 0.0f},
    {"FarBeyondFloat", "1e300", kInf},
    {"FarBeyondFloatNegative", "-1e300", -kInf},
    {"FarBelowFloat", "1e-300", 0.0f},
    {"FarBelowFloatNegative", "-1e-300", -0.0f},
    {"Empty", "", std::nullopt},
    {"OnlySpaces", "  ", std::nullopt},
    {"OnlySign", "+", std::nullopt},
    {"SpaceAfterSign", "- 5", std::nullopt},
    {"Comma", "1,5", std::nullopt},
    {"ThousandsSpace", "1 000", std::nullopt},
    {"TrailingLetters", "12abc", std::nullopt},
    {"LettersAfterSpaces", " 12 abc ", std::nullopt}, // the message keeps the spaces
    {"Hexadecimal", "0x1A", std::nullopt},
    {"Infinity", "INF", std::nullopt},
    {"NotANumber", "NAN", std::nullopt},
    {"TwoSeparators", "1.2.3", std::nullopt},
    {"TwoSigns", "++1", std::nullopt},
    {"SecondExponentMark", "1e5e", std::nullopt},
    {"SpaceBeforeExponent", "5 e2", std::nullopt},
    {"BytesFrom0x80", "1\x80\xff", std::nullopt, u'.', "1\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"Byte0x80WithFullStop", "1\x80", std::nullopt, u'.', "1\xEF\xBF\xBD"},
    // Only the space is a blank.
    {"TabBefore", "\t250", std::nullopt},
    {"TabAfter", "250\t", std::nullopt},
    {"SpaceThenTab", " \t250", std::nullopt},
    {"LineFeedBefore", "\n250", std::nullopt},
    {"LineFeedAfter", "250\n", std::nullopt},
    {"CarriageReturnBefore", "\r250", std::nullopt},
    {"CarriageReturnAfter", "250\r", std::nullopt},
    {"VerticalTabBefore", "\v250", std::nullopt},
    {"VerticalTabAfter", "250\v", std::nullopt},
    {"FormFeedBefore", "\f250", std::nullopt},
    {"FormFeedAfter", "250\f", std::nullopt},
    {"NoBreakSpaceByteBefore",
     "\xa0"
     "250",
     std::nullopt, u'.',
     "\xEF\xBF\xBD"
     "250"},
    {"NoBreakSpaceByteAfter", "250\xa0", std::nullopt, u'.', "250\xEF\xBF\xBD"},
    // A comma as the separator.
    {"CommaSeparator", "12,5", 12.5f, u','},
    {"FullStopWithComma", "12.5", std::nullopt, u','},
    {"CommaNoIntegerDigits", ",5", 0.5f, u','},
    {"CommaSignSpacesExponent", " -1,5e1 ", -15.0f, u','},
    {"CommaAlone", ",", 0.0f, u','},
    {"TwoCommas", "1,2,3", std::nullopt, u','},
    {"NoThousandsSeparator", "1.000,5", std::nullopt, u','},
    // U+FFFD as the separator: every byte from 0x80 is that character.
    {"ReplacementSeparatorByte0x80",
     "1\x80"
     "5",
     1.5f, u'\uFFFD'},
    {"ReplacementSeparatorByte0xFF",
     "-\xff"
     "25",
     -0.25f, u'\uFFFD'},
    {"FullStopWithReplacementSeparator", "1.5", std::nullopt, u'\uFFFD'},
    {"ReplacementSeparatorInUtf8",
     "1\xEF\xBF\xBD"
     "5",
     std::nullopt, u'\uFFFD',
     "1\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
     "5"}, // three characters
    // Any other separator beyond ASCII is never matched by a byte.
    {"ArabicSeparatorWholeNumber", "15", 15.0f, u'\u066B'},
    {"ArabicSeparatorInUtf8",
     "1\xD9\xAB"
     "5",
     std::nullopt, u'\u066B',
     "1\xEF\xBF\xBD\xEF\xBF\xBD"
     "5"},
    {"FullStopWithArabicSeparator", "1.5", std::nullopt, u'\u066B'},
    // Odd separators: the sign is read before the separator, the separator
    // before the exponent.
    {"MinusSeparatorAfterPlus", "+-5", 0.5f, u'-'},
    {"MinusSeparatorAfterMinus", "--5", -0.5f, u'-'},
    {"MinusSeparatorFirst", "-5", -5.0f, u'-'},
    {"MinusSeparatorInside", "5-25", 5.25f, u'-'},
    {"PlusSeparatorAfterMinus", "-+5", -0.5f, u'+'},
    {"LetterESeparator", "1e5", 1.5f, u'e'},
    {"LetterESeparatorThenExponent", "1e5e2", 150.0f, u'e'},
    {"LetterESeparatorFirst", "e5", 0.5f, u'e'},
    {"LetterESeparatorCapitalExponent", "1E5", 100000.0f, u'e'},
    {"SpaceSeparator", " 1 5 ", 1.5f, u' '},
    {"NulSeparator",
     std::string("1\0"
                 "5",
                 3),
     1.5f, u'\0'},
    {"NulWithFullStop",
     std::string("1\0"
                 "5",
                 3),
     std::nullopt},
};

// Expects `read` to throw EConvertError whose message shows `shown`.
template <class Read>
void expectNotValid(Read read, const std::string& shown) {
    // Any exception other than EConvertError escapes this try block and fails the test on its own.
    try {
        read();
        ADD_FAILURE() << "read without an error";
    } catch (const EConvertError& e) {
        // As C strings: a NUL in the text ends both.
        EXPECT_STREQ(e.what(), notValidMessage(shown).c_str());
        // kind() must name the class, so a message of the right text from another error kind still
        // fails.
        EXPECT_STREQ(e.kind(), "EConvertError");
    }
}

class NumberTextTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTable, ReadsAsExpected) {
    const NumberCase& c = GetParam();
    const TFormatSettings settings{c.separator};
    const std::optional<float> stored = readAll(c.text, settings);
    // ASSERT rather than EXPECT: if validity differs from the table, the code below would
    // dereference an empty optional.
    ASSERT_EQ(stored.has_value(), c.stored.has_value());
    // What tells a client writer why agrees with the reading.
    EXPECT_EQ(diagnoseNumber(c.text, c.separator).fault == NumberFault::None, stored.has_value());
    if (stored) {
        EXPECT_TRUE(sameFloat(*stored, *c.stored)) << *stored << " against " << *c.stored;
    } else {
        // Most cases show the text unchanged; only texts with bytes from 0x80 need a separate
        // form.
        const std::string shown = c.shown ? c.shown : c.text;
        // Both throwing readers are checked, because readAll only checks that StrToSingle throws,
        // not its message.
        expectNotValid([&] { StrToFloat(c.text, settings); }, shown);
        expectNotValid([&] { StrToSingle(c.text, settings); }, shown);
    }
}

// The case name becomes the test name, so each name in kNumbers must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Texts, NumberTextTable, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrToFloat, ExtendedValues) {
    // Unlike the float path, StrToFloat keeps values beyond the float range: 1e45 stays finite
    // here, while tryStrToSingle stores infinity.
    EXPECT_EQ(StrToFloat("1e45", kFullStop), 1e45L);
    EXPECT_EQ(StrToFloat("1e300", kFullStop), 1e300L);
    EXPECT_EQ(StrToFloat("1e-300", kFullStop), 1e-300L);
    EXPECT_EQ(StrToFloat("0.1", kFullStop), 0.1L);
    EXPECT_EQ(StrToFloat(" -2.5E-1 ", kFullStop), -0.25L);
    EXPECT_EQ(StrToFloat("12,5", kComma), 12.5L);
    // Thirty digits exceed any 64-bit integer, so the digits cannot be collected in one machine
    // integer; the result must still equal the compiler's correctly rounded long double literal.
    EXPECT_EQ(StrToFloat("123456789012345678901234567890", kFullStop), 123456789012345678901234567890.0L);
    EXPECT_TRUE(std::signbit(StrToFloat("-0", kFullStop)));
    EXPECT_TRUE(std::signbit(StrToFloat("-.", kFullStop)));
    // An underflow to zero keeps the minus sign.
    EXPECT_TRUE(std::signbit(StrToFloat("-1e-99999", kFullStop)));
    EXPECT_FALSE(std::signbit(StrToFloat("0", kFullStop)));
}

// ---------------------------------------------------------------------------
// The far edges of the extended range, long texts

// The decimal digits of m * 2^e.
std::string decimalOf(unsigned __int128 m, int e) {
    // Base 10^9 keeps each limb below 10^9, so doubling plus a carry stays below 2 * 10^9 + 1 and
    // fits in 64 bits.
    std::vector<std::uint64_t> limbs; // base 10^9, least significant first
    for (; m != 0; m /= 1'000'000'000)
        limbs.push_back(static_cast<std::uint64_t>(m % 1'000'000'000));
    // Multiplies by 2^e one doubling at a time. For m = 3, e = 2 the limbs go [3], [6], [12], and
    // the result is "12".
    for (int i = 0; i < e; ++i) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs) {
            const std::uint64_t v = limb * 2 + carry;
            limb = v % 1'000'000'000;
            carry = v / 1'000'000'000;
        }
        if (carry != 0)
            limbs.push_back(carry);
    }
    // The most significant limb is written without leading zeros; every lower limb is padded to
    // nine digits. For limbs [5, 1] (least significant first) this gives "1" + "000000005".
    std::string text = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        text += std::string(9 - part.size(), '0') + part;
    }
    return text;
}

TEST(StrToFloat, TopOfTheExtendedRange) {
    const long double max = std::numeric_limits<long double>::max();
    // 1e4932 is finite in extended precision, so the text is valid; the float stores infinity.
    EXPECT_EQ(readAll("1e4932", kFullStop), kInf);
    EXPECT_EQ(StrToFloat("1e4932", kFullStop), 1e4932L);
    EXPECT_EQ(StrToFloat("1.18973149535723176502e4932", kFullStop), max);
    // Halfway between the largest value and the next power of two is
    // 1.18973149535723176505351...e4932: below it rounds to the largest value.
    EXPECT_EQ(StrToFloat("1.1897314953572317650535e4932", kFullStop), max);
    EXPECT_EQ(readAll("-1.1897314953572317650535e4932", kFullStop), -kInf);
    // Just above the halfway point the extended value rounds to infinity, which readAll's checks
    // treat as an invalid text.
    EXPECT_EQ(readAll("1.18973149535723176505352e4932", kFullStop), std::nullopt);
    EXPECT_EQ(readAll("1.2e4932", kFullStop), std::nullopt);
    EXPECT_EQ(readAll("-1.2e4932", kFullStop), std::nullopt);
    EXPECT_EQ(readAll("1e4933", kFullStop), std::nullopt);
    // Leading fraction zeros lower the exponent: 0.0001e4936 is 1e4932 and valid, and 0.0001e4937
    // is 1e4933 and not.
    EXPECT_EQ(readAll("0.0001e4936", kFullStop), kInf);
    EXPECT_EQ(readAll("0.0001e4937", kFullStop), std::nullopt);
    // An exponent with more than thirty digits must be rejected as out of range rather than read
    // as some wrapped value.
    EXPECT_EQ(readAll("1e99999999999999999999999999999999", kFullStop), std::nullopt);
    // "1" followed by 4932 zeros is 1e4932 written out; one more zero reaches 1e4933.
    EXPECT_EQ(readAll("1" + std::string(4932, '0'), kFullStop), kInf);
    EXPECT_EQ(readAll("1" + std::string(4933, '0'), kFullStop), std::nullopt);
    // 24 leading digits followed by 4909 zeros make 4933 digits, so these are the halfway
    // neighbours above written without an exponent.
    EXPECT_EQ(readAll("118973149535723176505352" + std::string(4909, '0'), kFullStop), std::nullopt);
    EXPECT_EQ(readAll("118973149535723176505350" + std::string(4909, '0'), kFullStop), kInf);
    // Exactly halfway: the tie goes to the even neighbour, the next power of
    // two, beyond the range. One less reads as the largest value.
    std::string halfway = decimalOf((static_cast<unsigned __int128>(1) << 65) - 1, 16319); // (2^64 - 1/2) * 2^16320
    // These checks confirm that decimalOf produced the expected number before the readers are
    // tested with it.
    ASSERT_EQ(halfway.size(), 4933u);
    ASSERT_EQ(halfway.substr(0, 24), "118973149535723176505351");
    EXPECT_EQ(readAll(halfway, kFullStop), std::nullopt);
    // The same halfway value with a sign, a fraction or an exponent must also be rejected, so each
    // form goes through the same rounding.
    EXPECT_EQ(readAll("-" + halfway + ".0e0", kFullStop), std::nullopt);
    EXPECT_EQ(readAll("0." + halfway + "e4933", kFullStop), std::nullopt);
    // The halfway value is an odd number times 2^16319, so it is even and not a multiple of 5. Its
    // last digit is therefore a nonzero even digit, and subtracting one needs no borrow.
    halfway.back() = static_cast<char>(halfway.back() - 1); // it ends in 2, 4, 6 or 8
    EXPECT_EQ(readAll(halfway, kFullStop), kInf);
    EXPECT_EQ(StrToFloat(halfway, kFullStop), max);
    // Any fraction below one unit keeps the value below halfway, so it still rounds down to the
    // largest value.
    EXPECT_EQ(StrToFloat(halfway + ".99999999999999999", kFullStop), max);
}

TEST(StrToFloat, BottomOfTheExtendedRange) {
    // Underflow is valid and keeps the sign in the stored float as well.
    EXPECT_TRUE(sameFloat(*readAll("1e-5000", kFullStop), 0.0f));
    EXPECT_TRUE(sameFloat(*readAll("-1e-5000", kFullStop), -0.0f));
    EXPECT_EQ(StrToFloat("1e-5000", kFullStop), 0.0L);
    // 1e-4951 is below half of the smallest extended subnormal, so it rounds to zero, while
    // 4e-4951 rounds up to that subnormal.
    EXPECT_GT(StrToFloat("4e-4951", kFullStop), 0.0L); // the smallest subnormal
    EXPECT_EQ(StrToFloat("1e-4951", kFullStop), 0.0L);
    // A huge negative exponent is valid and reads as zero, unlike a huge positive one.
    EXPECT_EQ(readAll("1e-99999999999999999999999999", kFullStop), 0.0f);
    // A zero significand reads as zero whatever the exponent, so a huge exponent alone does not
    // make a text invalid.
    EXPECT_EQ(readAll("0e99999999999999999999999999", kFullStop), 0.0f);
    EXPECT_EQ(readAll("0." + std::string(6000, '0') + "e99999", kFullStop), 0.0f);
}

TEST(StrToFloat, EdgesOfTheFloatRange) {
    const float max = std::numeric_limits<float>::max();
    // The exact decimal value of the largest float, 2^128 - 2^104.
    EXPECT_EQ(readAll("340282346638528859811704183484516925440", kFullStop), max);
    EXPECT_EQ(readAll("3.4028235677973366e38", kFullStop), max);
    // 2^128 - 2^103 lies halfway between the largest float and 2^128. The tie goes to the even
    // neighbour 2^128, which is beyond the range, so the float stores infinity.
    EXPECT_EQ(readAll("3.40282356779733661637539395458142568448e38", kFullStop), kInf); // halfway
    EXPECT_EQ(readAll("3.402823567797336617e38", kFullStop), kInf);
    EXPECT_EQ(readAll("9.99e38", kFullStop), kInf);
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The smallest subnormal float is 2^-149. Halfway to zero is 2^-150, about 7.006e-46, so
    // 7.1e-46 rounds up to it and 7e-46 rounds down to zero.
    EXPECT_EQ(readAll("1.401298464324817e-45", kFullStop), tiny);
    EXPECT_EQ(readAll("7.1e-46", kFullStop), tiny);
    EXPECT_EQ(readAll("7e-46", kFullStop), 0.0f);
    EXPECT_EQ(readAll("9.9e-47", kFullStop), 0.0f);
    EXPECT_EQ(readAll("1.17549435e-38", kFullStop), std::numeric_limits<float>::min());
}

TEST(StrToFloat, LongDigitStringsAndExponents) {
    // The 1 sits 5001 places after the point, so the exponent e5001 brings it back to exactly 1.
    EXPECT_EQ(readAll("0." + std::string(5000, '0') + "1e5001", kFullStop), 1.0f);
    EXPECT_EQ(readAll("1" + std::string(3000, '0') + "e-3000", kFullStop), 1.0f);
    EXPECT_EQ(readAll("1" + std::string(3000, '0') + ".000e-3000", kFullStop), 1.0f);
    EXPECT_EQ(readAll(std::string(4000, '1') + "e-3999", kFullStop), 1.11111111111111111f);
    // With 20000 threes, the digits beyond the precision of either result must not change the
    // rounding.
    EXPECT_EQ(readAll("0." + std::string(20000, '3'), kFullStop), 1.0f / 3.0f);
    EXPECT_EQ(StrToFloat("0." + std::string(20000, '3'), kFullStop), 1.0L / 3.0L);
    // Leading zeros in the exponent do not count towards its size.
    EXPECT_EQ(readAll("1e0000000000000000000000000000000000000000001", kFullStop), 10.0f);
    EXPECT_EQ(readAll("1e-0000000000000000000000000000000000000000001", kFullStop), 0.1f);
    // An exponent too long for fast_float, with a digit string long enough to
    // bring the value back into the float range.
    EXPECT_EQ(readAll("0." + std::string(1'000'005, '0') + "5e1000005", kFullStop), 0.5f);
    EXPECT_EQ(readAll("25" + std::string(1'000'000, '0') + "e-1000001", kFullStop), 2.5f);
    // Halfway between 1 and the next float, decided by a digit far behind.
    const std::string halfway = "1.000000059604644775390625";
    EXPECT_EQ(readAll(halfway, kFullStop), 1.0f);
    // A single nonzero digit 3000 places further on lifts the value above halfway, so it must
    // round up.
    EXPECT_EQ(readAll(halfway + std::string(3000, '0') + "1", kFullStop), std::nextafter(1.0f, 2.0f));
}

// ---------------------------------------------------------------------------
// Modes of the calling thread and of the process

TEST(StrToFloat, RoundsToNearestWhateverTheRoundingMode) {
    // Each mode other than round-to-nearest is tried; every result must still be the
    // round-to-nearest value.
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        const long double tenth = StrToFloat("0.1", kFullStop);
        const long double third = StrToFloat("-0." + std::string(40, '3'), kFullStop);
        const long double big = StrToFloat("1.18973149535723176502e4932", kFullStop);
        float single = 0, small = 0, edge = 0;
        const bool singleValid = tryStrToSingle("0.1", kFullStop, single);
        const bool smallValid = tryStrToSingle("-3.3333333333e-1", kFullStop, small);
        const bool edgeValid = tryStrToSingle("1.1897314953572317650535e4932", kFullStop, edge);
        // The mode is read before it is reset, so a reader that changed the mode and did not
        // restore it is caught.
        const int after = std::fegetround();
        // Reset before the checks, so the checks and later tests run in the default mode.
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(after, mode) << "the mode must be restored";
        EXPECT_EQ(tenth, 0.1L) << mode;
        EXPECT_EQ(third, -1.0L / 3.0L) << mode;
        EXPECT_EQ(big, std::numeric_limits<long double>::max()) << mode;
        EXPECT_TRUE(singleValid && smallValid && edgeValid);
        EXPECT_EQ(single, 0.1f) << mode;
        EXPECT_EQ(small, -1.0f / 3.0f) << mode;
        // Under rounding toward zero or downward, a plain conversion would give the largest float;
        // the stored value must still be infinity.
        EXPECT_EQ(edge, kInf) << mode;
    }
}

#if defined(__x86_64__) || defined(__i386__)
TEST(StrToFloat, ExtendedPrecisionWhateverThePrecisionControl) {
    fpu_control_t saved;
    _FPU_GETCW(saved);
    // Clears the precision-control bits, then selects 53-bit double precision for x87 arithmetic.
    const fpu_control_t doublePrecision = static_cast<fpu_control_t>((saved & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    _FPU_SETCW(doublePrecision);
    const long double tenth = StrToFloat("0.1", kFullStop);
    // 12345678901234567891 lies between 2^63 and 2^64. It is exact with a 64-bit significand but
    // not with 53 bits, so a reader affected by the precision control would give another value.
    const long double big = StrToFloat("12345678901234567891", kFullStop);
    fpu_control_t after;
    _FPU_GETCW(after);
    // Restored before the checks, so a failed expectation cannot leave the control word changed
    // for later tests.
    _FPU_SETCW(saved);
    EXPECT_EQ(after, doublePrecision) << "the precision control must be restored";
    EXPECT_EQ(tenth, 0.1L);
    EXPECT_EQ(big, 12345678901234567891.0L);
}
#endif

// The reading never depends on the process's C library locale.
TEST(StrToFloat, IndependentOfTheProcessLocale) {
    // Only probes whether the locale is installed; the handle is freed at once, and the process
    // locale is set below.
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    if (german == static_cast<locale_t>(0))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    freelocale(german);
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // returned pointer points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    const long double extended = StrToFloat("12.5", kFullStop);
    const std::optional<float> single = readAll("12.5", kFullStop);
    // The German locale uses a comma as its decimal separator, yet the comma must stay invalid
    // when the settings say full stop.
    const std::optional<float> comma = readAll("12,5", kFullStop);
    const std::optional<float> edge = readAll("1.1897314953572317650535e4932", kFullStop);
    // Restored before the checks, so the process locale is back even if one of them fails.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(extended, 12.5L);
    EXPECT_EQ(single, 12.5f);
    EXPECT_EQ(comma, std::nullopt);
    EXPECT_EQ(edge, kInf);
}

// ---------------------------------------------------------------------------
// Differential check: the float path against the extended path

std::string randomText(std::mt19937_64& random, char separator) {
    std::uniform_int_distribution<int> percent(0, 99);
    // Returns between zero and `most` random digits, so a part can be empty.
    const auto digits = [&](int most) {
        std::string s;
        const int n = std::uniform_int_distribution<int>(0, most)(random);
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + random() % 10);
        return s;
    };
    // Half the exponents are below 60, 30 percent reach past the extended limit near 4932, and the
    // rest are up to 25 random digits, possibly empty or far too large.
    const auto exponent = [&] {
        const int n = percent(random);
        if (n < 50)
            return std::to_string(static_cast<int>(random() % 60));
        if (n < 80)
            return std::to_string(static_cast<int>(random() % 5200));
        return digits(25);
    };
    std::string text;
    if (percent(random) < 10)
        text += ' ';
    if (percent(random) < 30)
        text += "+-"[random() % 2];
    // Leading zeros test that they are skipped without counting towards the significand.
    if (percent(random) < 5)
        text += std::string(random() % 60, '0');
    text += digits(percent(random) < 90 ? 12 : 60);
    if (percent(random) < 50) {
        text += separator;
        text += digits(percent(random) < 90 ? 12 : 400);
    }
    if (percent(random) < 60) {
        text += "eE"[random() % 2];
        if (percent(random) < 60)
            text += "+-"[random() % 2];
        text += exponent();
    }
    if (percent(random) < 10)
        text += ' ';
    if (percent(random) < 5) {
        // some damage
        const char junk[] = {' ', '\t', '.', ',', 'e', '+', '-', '0', '9', 'x', '\0', '\x80'};
        // The insert position runs from 0 to the size inclusive, so junk can also land at the end.
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), junk[random() % sizeof junk]);
    }
    return text;
}

TEST(StrToFloat, SinglePathAgreesWithExtendedPath) {
    // A fixed seed makes every run produce the same texts, so a failure can be reproduced.
    std::mt19937_64 random(20240611);
    for (const TFormatSettings settings : {kFullStop, kComma}) {
        // The narrowing to char keeps the full stop and comma unchanged, since both are ASCII.
        const char separator = static_cast<char>(settings.DecimalSeparator);
        for (int i = 0; i < 100000; ++i) {
            const std::string text = randomText(random, separator);
            readAll(text, settings);
            // Stops at the first failing text and reports it, rather than recording up to 100000
            // failures.
            if (HasFailure()) {
                FAIL() << "stopped at \"" << text << '"';
            }
        }
    }
}

TEST(StrToFloat, SinglePathAgreesNearTheFloatEdges) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 50000; ++i) {
        // 17 to 25 significant digits around the largest float, the smallest
        // normal and the smallest subnormal, and near halfway points.
        const int which = static_cast<int>(random() % 3);
        // The bases are the leading digits of the largest float, the smallest normal float and the
        // smallest subnormal float.
        const char* base = which == 0 ? "3.4028235" : which == 1 ? "1.1754943" : "1.40129846";
        const char* exponent = which == 0 ? "e38" : which == 1 ? "e-38" : "e-45";
        std::string text = base;
        // Between 8 and 25 random digits are appended, so some texts land on either side of the
        // nearby rounding boundaries.
        const int n = 8 + static_cast<int>(random() % 18);
        for (int k = 0; k < n; ++k)
            text += static_cast<char>('0' + random() % 10);
        text += exponent;
        readAll(text, kFullStop);
        if (HasFailure())
            FAIL() << "stopped at \"" << text << '"';
    }
}

} // namespace
} // namespace tankduel
