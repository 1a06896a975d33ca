#include "src/feed/number_grammar.h"

#include "src/feed/byte_text.h"

#include <charconv>

namespace tankduel {

namespace {

// Exponent digits stop adding once the exponent reaches this size; so do the
// orders worked out from it. Any text shorter than about 10^12 characters is
// still classified exactly.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

inline bool isDigit(char c) noexcept {
    return static_cast<unsigned char>(c - '0') < 10;
}

} // namespace

bool scanNumber(std::string_view text, char16_t separator, NumberParts& r) noexcept {
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ')
        ++p; // only spaces: a tab is no blank
    if (p != end && (*p == '+' || *p == '-')) {
        r.negative = *p == '-';
        ++p;
    }
    r.digits = p;
    while (p != end && isDigit(*p))
        ++p;
    r.intEnd = p;
    if (p != end && byteStandsFor(*p, separator)) {
        r.separator = p;
        ++p;
        while (p != end && isDigit(*p))
            ++p;
    }
    r.fracEnd = p;
    // A lone separator counts as a number (zero); nothing at all does not.
    if (r.intEnd == r.digits && r.separator == nullptr) {
        r.stop = p;
        return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) { // its digits may be missing: exponent 0
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        std::int64_t e = 0;
        for (; p != end && isDigit(*p); ++p) {
            if (e < kExponentClamp)
                e = e * 10 + (*p - '0');
        }
        r.exponent = negativeExponent ? -e : e;
    }
    r.numberEnd = p;
    while (p != end && *p == ' ')
        ++p;
    if (p != end) {
        r.stop = p;
        return false;
    }

    // The leading significant digit and the decimal order of the value.
    const char* q = r.digits;
    while (q != r.fracEnd && (*q == '0' || q == r.separator))
        ++q;
    if (q != r.fracEnd) {
        r.firstSignificant = q;
        const std::int64_t integerDigits = r.intEnd - r.digits;
        const std::int64_t index = (q - r.digits) - (r.separator != nullptr && q > r.separator ? 1 : 0);
        r.order = integerDigits - 1 - index + r.exponent;
    }
    return true;
}

char* writeCanonical(const NumberParts& s, std::size_t maxDigits, char* out) noexcept {
    *out++ = '0';
    *out++ = '.';
    // The significant digits, without trailing zeros.
    const char* last = s.fracEnd;
    while (last != s.firstSignificant && (last[-1] == '0' || last - 1 == s.separator))
        --last;
    std::size_t written = 0;
    const char* p = s.firstSignificant;
    for (; p != last && written < maxDigits; ++p) {
        if (p != s.separator) {
            *out++ = *p;
            ++written;
        }
    }
    if (p != last)
        *out++ = '1'; // the digits left off hold a nonzero one
    *out++ = 'e';
    const std::int64_t e = s.order + 1; // |e| <= about 1.1e12 here: 13 digits at most
    out = std::to_chars(out, out + 24, e).ptr;
    *out = '\0';
    return out;
}

} // namespace tankduel
