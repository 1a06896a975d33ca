// Reading the number texts of a position message, storing them as 32-bit
// floats, and the decimal separator of the user's locale.
//
// One pass checks the grammar and notes where the digits, the separator and
// the exponent stand (scanNumber). The value is then worked out by a standard
// conversion, never by code of our own:
//  - tryStrToSingle, the hot path, hands the number to fast_float, which rounds
//    straight to float (correctly, whatever the rounding mode). Shapes that
//    fast_float does not take as they are (a separator byte that fast_float
//    would read as a sign, exponents of a million and more) are first
//    rewritten into a small stack buffer. No allocation, no exception, no
//    locale and no fenv call on this path.
//  - StrToFloat, and the rare texts whose value lies at the top edge of the
//    extended range, go through strtold_l on a "C" locale, with rounding to
//    nearest and 64-bit precision set for the call and the caller's mode
//    restored afterwards.
// Both decide the validity of a text the same way: by the grammar, and by the
// decimal order of magnitude of its value, with strtold_l deciding the one
// order (10^4932) where the largest extended value lies.

#include "feed/number_text.h"

#include "feed/errors.h"

#include <fast_float/fast_float.h>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include <langinfo.h>
#include <locale.h>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#define TANKDUEL_X87 1
#endif
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace tankduel {

TFormatSettings FormatSettings;

namespace {

// ---------------------------------------------------------------------------
// Grammar check

// Exponent digits stop adding once the exponent reaches this size; so do the
// orders worked out from it. Any text shorter than about 10^12 characters is
// still classified exactly.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

// Decimal orders (the exponent of the leading significant digit: d.ddd × 10^order).
// The largest extended value is 1.18973...e4932; the smallest subnormal
// extended value is 3.6e-4951; the largest float is 3.40282e38 and the
// smallest subnormal float 1.4e-45.
constexpr std::int64_t kExtendedEdgeOrder = 4932;    // decided by strtold_l
constexpr std::int64_t kExtendedZeroOrder = -4952;   // and below: reads as zero
constexpr std::int64_t kSingleInfinityOrder = 39;    // and above: stores as infinity
constexpr std::int64_t kSingleZeroOrder = -47;       // and below: stores as zero

// fast_float takes exponents up to this size as they stand (it clamps them
// near 2.7e8); with a larger one and a value in the float range, the digit
// strings are at least about as long, which no line is.
constexpr std::int64_t kDirectExponentLimit = 1'000'000;

// The significant digits a decimal text needs so that cutting it there and
// putting a nonzero digit behind it (a "sticky" digit) keeps its rounding: more
// than every value and halfway point of the target format has.
constexpr std::size_t kSingleDigits = 800;    // floats need at most 113
constexpr std::size_t kEdgeDigits = 4960;     // integers of at most 4933 digits
constexpr std::size_t kExtendedDigits = 12000; // extended values need at most 11516

inline bool isDigit(char c) noexcept { return static_cast<unsigned char>(c - '0') < 10; }

// The decimal separator as a test on bytes. A byte 0x00-0x7F is its ASCII
// character, every byte 0x80-0xFF stands for U+FFFD: an ASCII separator is
// matched by its byte, U+FFFD by any byte from 0x80, any other separator by
// no byte at all.
struct SeparatorTest {
    int ascii = -1;          // the separator's byte, or -1
    bool highBytes = false;  // U+FFFD: every byte 0x80-0xFF matches

    explicit SeparatorTest(char16_t separator) noexcept {
        if (separator < 0x80) {
            ascii = separator;
        } else if (separator == u'\uFFFD') {
            highBytes = true;
        }
    }
    bool operator()(char c) const noexcept {
        const unsigned char b = static_cast<unsigned char>(c);
        return b == ascii || (highBytes && b >= 0x80);
    }
};

// Where the parts of a valid number text stand.
struct Scanned {
    const char* digits = nullptr;    // the first integer digit (after the sign)
    const char* intEnd = nullptr;    // end of the integer digits
    const char* separator = nullptr; // the separator, or nullptr
    const char* fracEnd = nullptr;   // end of the fraction digits (== intEnd without separator)
    const char* numberEnd = nullptr; // end of the number, before the trailing spaces
    std::int64_t exponent = 0;       // signed, clamped to ±kExponentClamp (about)
    std::int64_t order = 0;          // decimal order of the value, when nonzero
    const char* firstSignificant = nullptr; // first nonzero digit, nullptr when the value is zero
    bool negative = false;
};

// Spaces, sign, digits, separator, digits, exponent, spaces, end: checked in
// one pass. False when the text is not of the grammar.
bool scanNumber(std::string_view text, char16_t separatorChar, Scanned& r) noexcept {
    const SeparatorTest isSeparator(separatorChar);
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p; // only spaces: a tab is no blank
    if (p != end && (*p == '+' || *p == '-')) {
        r.negative = *p == '-';
        ++p;
    }
    r.digits = p;
    while (p != end && isDigit(*p)) ++p;
    r.intEnd = p;
    if (p != end && isSeparator(*p)) {
        r.separator = p;
        ++p;
        while (p != end && isDigit(*p)) ++p;
    }
    r.fracEnd = p;
    // A lone separator counts as a number (zero); nothing at all does not.
    if (r.intEnd == r.digits && r.separator == nullptr) return false;
    if (p != end && (*p == 'e' || *p == 'E')) { // its digits may be missing: exponent 0
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        std::int64_t e = 0;
        for (; p != end && isDigit(*p); ++p) {
            if (e < kExponentClamp) e = e * 10 + (*p - '0');
        }
        r.exponent = negativeExponent ? -e : e;
    }
    r.numberEnd = p;
    while (p != end && *p == ' ') ++p;
    if (p != end) return false;

    // The leading significant digit and the decimal order of the value.
    const char* q = r.digits;
    while (q != r.fracEnd && (*q == '0' || q == r.separator)) ++q;
    if (q != r.fracEnd) {
        r.firstSignificant = q;
        const std::int64_t integerDigits = r.intEnd - r.digits;
        const std::int64_t index = (q - r.digits) - (r.separator != nullptr && q > r.separator ? 1 : 0);
        r.order = integerDigits - 1 - index + r.exponent;
    }
    return true;
}

// Writes the value's magnitude as "0.<significant digits>e<order+1>" followed
// by a NUL: at most maxDigits significant digits, and when nonzero digits had
// to be left off, one more digit 1 in their place. Needs a nonzero value and
// room for maxDigits + 32 characters. Gives the end (at the NUL).
char* writeCanonical(const Scanned& s, std::size_t maxDigits, char* out) noexcept {
    *out++ = '0';
    *out++ = '.';
    // The significant digits, without trailing zeros.
    const char* last = s.fracEnd;
    while (last != s.firstSignificant && (last[-1] == '0' || last - 1 == s.separator)) --last;
    std::size_t written = 0;
    const char* p = s.firstSignificant;
    for (; p != last && written < maxDigits; ++p) {
        if (p != s.separator) {
            *out++ = *p;
            ++written;
        }
    }
    if (p != last) *out++ = '1'; // the digits left off hold a nonzero one
    *out++ = 'e';
    const std::int64_t e = s.order + 1; // |e| <= about 1.1e12 here: 13 digits at most
    const auto result = std::to_chars(out, out + 24, e);
    out = result.ptr;
    *out = '\0';
    return out;
}

// ---------------------------------------------------------------------------
// The extended path

// The "C" locale, created once: the reading never depends on the C library's
// locale, which the Qt application sets from the environment.
locale_t cLocale() noexcept {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Rounding to nearest, 64-bit significand precision and no traps while it
// lives; puts back the caller's floating-point environment (modes and flags)
// when it ends.
class ExtendedMode {
public:
    ExtendedMode() noexcept {
        feholdexcept(&saved_);
        fesetround(FE_TONEAREST);
#ifdef TANKDUEL_X87
        fpu_control_t cw;
        _FPU_GETCW(cw);
        cw = static_cast<fpu_control_t>((cw & ~_FPU_EXTENDED) | _FPU_EXTENDED);
        _FPU_SETCW(cw);
#endif
    }
    ~ExtendedMode() { fesetenv(&saved_); }
    ExtendedMode(const ExtendedMode&) = delete;
    ExtendedMode& operator=(const ExtendedMode&) = delete;

private:
    fenv_t saved_;
};

// The correctly rounded extended value of a canonical text (writeCanonical).
// Must run inside ExtendedMode.
long double convertCanonical(const char* text) noexcept {
    if (const locale_t c = cLocale(); c != static_cast<locale_t>(0)) {
        return strtold_l(text, nullptr, c);
    }
    long double value = 0; // not reached with glibc, whose "C" locale is built in
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

inline long double signedZeroL(bool negative) noexcept { return negative ? -0.0L : 0.0L; }
inline float signedZero(bool negative) noexcept { return negative ? -0.0f : 0.0f; }
inline float signedInfinity(bool negative) noexcept {
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

// The value in extended precision, rounded to nearest; a value too small for
// the format reads as zero or a subnormal. False when the value is beyond the
// extended range.
bool readExtended(const Scanned& s, long double& value) {
    if (s.firstSignificant == nullptr || s.order <= kExtendedZeroOrder) {
        value = signedZeroL(s.negative);
        return true;
    }
    if (s.order > kExtendedEdgeOrder) return false;
    const std::size_t digits = static_cast<std::size_t>(s.fracEnd - s.firstSignificant);
    std::string canonical(std::min(digits, kExtendedDigits) + 32, '\0');
    long double v;
    {
        ExtendedMode mode;
        writeCanonical(s, kExtendedDigits, canonical.data());
        volatile long double converted = convertCanonical(canonical.data());
        v = converted;
    }
    if (std::isinf(v)) return false;
    value = s.negative ? -v : v;
    return true;
}

// Texts of order 4932: false when the value rounds beyond the largest extended
// value, which is then invalid. Allocates nothing.
bool withinExtendedRange(const Scanned& s) noexcept {
    char canonical[kEdgeDigits + 32];
    ExtendedMode mode;
    writeCanonical(s, kEdgeDigits, canonical);
    volatile long double converted = convertCanonical(canonical);
    return !std::isinf(converted);
}

[[noreturn]] void throwNotValid(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x80) {
            message += c;
        } else {
            message += "\xEF\xBF\xBD"; // the byte stands for U+FFFD
        }
    }
    message += "' is not a valid floating point value";
    throw EConvertError(message);
}

// Decodes text as exactly one UTF-8 encoded character; false otherwise.
bool decodeOneUtf8(const char* text, char32_t& c) noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = p[0];
    int length;
    char32_t value;
    if (lead == 0) return false;
    if (lead < 0x80) {
        length = 1;
        value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return false;
    }
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false; // also stops at the NUL
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (p[length] != 0) return false; // more than one character
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return false; // overlong or not a character
    }
    c = value;
    return true;
}

// True while float arithmetic rounds to nearest, as it does on every thread
// of this program; checked because callers may have changed the mode.
inline bool roundsToNearest() noexcept {
#if defined(__SSE__)
    return (_mm_getcsr() & 0x6000) == 0;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

// Short plain numbers, what clients nearly always send: an optional sign,
// then at most 7 digits with at most one separator among or after them, and
// nothing else. The digits make an integer below 2^24 and the fraction's power
// of ten is exact too, so one float division rounds correctly. False when the
// text is not of that shape: the general path then reads it.
bool tryShortPlain(std::string_view text, char separator, float& value) noexcept {
    constexpr int kMaxDigits = 7;
    static constexpr float kPowersOfTen[kMaxDigits + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end)
        return false;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    std::uint32_t integer = 0;
    int digits = 0;
    int fractionDigits = -1; // -1: no separator seen
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned('0');
        if (digit < 10) {
            if (++digits > kMaxDigits)
                return false;
            integer = integer * 10 + digit;
            if (fractionDigits >= 0)
                ++fractionDigits;
        } else if (*p == separator && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    float magnitude = static_cast<float>(integer);
    if (fractionDigits > 0) {
        if (!roundsToNearest())
            return false;
        magnitude /= kPowersOfTen[fractionDigits];
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// Separators that could be mistaken for another part of the grammar keep the
// short path off.
inline bool plainSeparator(char16_t separator) noexcept {
    return separator < 0x80 && separator != 0 && separator != ' ' && separator != '+' && separator != '-' &&
           separator != 'e' && separator != 'E' && !(separator >= '0' && separator <= '9');
}

} // namespace

// ---------------------------------------------------------------------------

char16_t userDecimalSeparator() {
    // The numeric category of the user's locale, as LC_ALL, LC_NUMERIC and
    // LANG select it; the process's own C library locale is not touched.
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0)) return u'.';
    char16_t separator = u'.';
    const char* symbol = nl_langinfo_l(RADIXCHAR, user);
    char32_t c;
    // One character that is one UTF-16 unit; anything else (empty, longer,
    // outside the BMP, not UTF-8) gives the full stop.
    if (symbol != nullptr && decodeOneUtf8(symbol, c) && c <= 0xFFFF) {
        separator = static_cast<char16_t>(c);
    }
    freelocale(user);
    return separator;
}

void loadFormatSettings() { FormatSettings.DecimalSeparator = userDecimalSeparator(); }

long double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    Scanned s;
    long double value;
    if (!scanNumber(text, settings.DecimalSeparator, s) || !readExtended(s, value)) {
        throwNotValid(text);
    }
    return value;
}

bool tryStrToSingle(std::string_view text, const TFormatSettings& settings, float& value) noexcept {
    if (plainSeparator(settings.DecimalSeparator) &&
        tryShortPlain(text, static_cast<char>(settings.DecimalSeparator), value))
        return true;
    Scanned s;
    if (!scanNumber(text, settings.DecimalSeparator, s)) return false;
    if (s.firstSignificant == nullptr || s.order <= kSingleZeroOrder) {
        value = signedZero(s.negative);
        return true;
    }
    if (s.order >= kSingleInfinityOrder) {
        if (s.order > kExtendedEdgeOrder) return false;
        if (s.order == kExtendedEdgeOrder && !withinExtendedRange(s)) return false;
        value = signedInfinity(s.negative);
        return true;
    }

    // The value's order lies within the float range: fast_float rounds it.
    // It reads digits, a decimal point, digits and an exponent as the grammar
    // does; it is given the number without its sign, and the separator byte
    // that the text holds as its decimal point. Not as they stand: a text
    // beginning with a separator that fast_float takes for a sign, and an
    // exponent so long that fast_float would clamp it (then the digit strings
    // are longer than any line, and the order is small).
    const bool separatorFirst = s.separator == s.digits && s.separator != nullptr;
    const bool direct = s.exponent > -kDirectExponentLimit && s.exponent < kDirectExponentLimit &&
                        !(separatorFirst && (*s.separator == '-' || *s.separator == '+'));
    float magnitude = 0;
    fast_float::from_chars_result result{nullptr, std::errc::invalid_argument};
    if (direct) {
        const char point = s.separator != nullptr ? *s.separator : '.';
        result = fast_float::from_chars_advanced(
            s.digits, s.numberEnd, magnitude,
            fast_float::parse_options{fast_float::chars_format::general, point});
    }
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) {
        char canonical[kSingleDigits + 32];
        const char* end = writeCanonical(s, kSingleDigits, canonical);
        result = fast_float::from_chars(canonical, end, magnitude);
        if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) {
            return false; // not reached: the canonical text always reads
        }
    }
    value = s.negative ? -magnitude : magnitude;
    return true;
}

float StrToSingle(std::string_view text, const TFormatSettings& settings) {
    float value;
    if (!tryStrToSingle(text, settings, value)) throwNotValid(text);
    return value;
}

} // namespace tankduel
