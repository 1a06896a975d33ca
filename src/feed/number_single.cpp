// The hot path: a number text straight to the float the scene stores.
//
// Short plain numbers are read directly (plain_number.h). Others are checked
// by the grammar scan, and their value is worked out by fast_float, which
// rounds straight to float (correctly, whatever the rounding mode). Shapes
// that fast_float does not take as they are (a separator byte that it would
// read as a sign, exponents of a million and more) are first rewritten into a
// small stack buffer. No allocation, no exception, no locale and no fenv call.

#include "src/feed/number_extended.h"
#include "src/feed/number_text.h"
#include "src/feed/plain_number.h"

#include <fast_float/fast_float.h>

#include <limits>
#include <system_error>

namespace tankduel {

namespace {

// fast_float takes exponents up to this size as they stand (it clamps them
// near 2.7e8); with a larger one and a value in the float range, the digit
// strings are at least about as long, which no line is.
constexpr std::int64_t kDirectExponentLimit = 1'000'000;

// Significant digits that keep a float's rounding (writeCanonical): floats
// need at most 113.
constexpr std::size_t kSingleDigits = 800;

// A value whose decimal order lies in the float range: fast_float rounds it.
// It is given the number without its sign, and the separator byte that the
// text holds as its decimal point. Not as they stand: a text beginning with a
// separator that fast_float takes for a sign, and an exponent so long that
// fast_float would clamp it (then the digit strings are longer than any line,
// and the order is small).
float roundToSingle(const NumberParts& s) noexcept {
    const bool separatorFirst = s.separator == s.digits && s.separator != nullptr;
    const bool direct = s.exponent > -kDirectExponentLimit && s.exponent < kDirectExponentLimit &&
                        !(separatorFirst && (*s.separator == '-' || *s.separator == '+'));
    float magnitude = 0;
    fast_float::from_chars_result result{nullptr, std::errc::invalid_argument};
    if (direct) {
        const char point = s.separator != nullptr ? *s.separator : '.';
        result = fast_float::from_chars_advanced(s.digits, s.numberEnd, magnitude,
                                                 fast_float::parse_options{fast_float::chars_format::general, point});
    }
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) {
        char canonical[kSingleDigits + 32];
        const char* end = writeCanonical(s, kSingleDigits, canonical);
        fast_float::from_chars(canonical, end, magnitude); // the canonical text always reads
    }
    return magnitude;
}

} // namespace

bool tryStrToSingle(std::string_view text, const TFormatSettings& settings, float& value) noexcept {
    const char* const end = text.data() + text.size();
    if (PlainNumberReader(settings.DecimalSeparator).read(text.data(), end, kNoByte, value) != nullptr)
        return true; // it stops only at the end
    NumberParts s;
    if (!scanNumber(text, settings.DecimalSeparator, s))
        return false;
    if (s.firstSignificant == nullptr || s.order <= kSingleZeroOrder) {
        value = s.negative ? -0.0f : 0.0f;
        return true;
    }
    if (s.order >= kSingleInfinityOrder) {
        if (s.order > kExtendedEdgeOrder || (s.order == kExtendedEdgeOrder && !withinExtendedRange(s)))
            return false;
        constexpr float infinity = std::numeric_limits<float>::infinity();
        value = s.negative ? -infinity : infinity;
        return true;
    }
    const float magnitude = roundToSingle(s);
    value = s.negative ? -magnitude : magnitude;
    return true;
}

} // namespace tankduel
