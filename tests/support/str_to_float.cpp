/*
 * Turns number text into values for tests, throwing EConvertError when the text does not read.
 * StrToFloat scans the text into parts and settles zero and out-of-range orders by itself.
 * Otherwise it asks extendedMagnitude for the rounded value, passing a scratch buffer for the
 * canonical digits. StrToSingle only adds the throw to tryStrToSingle.
 */
#include "tests/support/str_to_float.h"

#include "src/feed/number_extended.h"
#include "src/feed/number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tankduel {

namespace {

// Significant digits that keep an extended value's rounding (writeCanonical):
// extended values and their halfway points need at most 11516.
constexpr std::size_t kExtendedDigits = 12000;

} // namespace

long double StrToFloat(std::string_view text, const TFormatSettings& settings) {
    NumberParts s;
    if (!scanNumber(text, settings.DecimalSeparator, s))
        throwNotValidFloat(text);
    // No significant digit, or an order at or below kExtendedZeroOrder, gives zero with the text's
    // sign, so "-0" gives -0.0.
    if (s.firstSignificant == nullptr || s.order <= kExtendedZeroOrder)
        return s.negative ? -0.0L : 0.0L;
    if (s.order > kExtendedEdgeOrder)
        throwNotValidFloat(text);
    const std::size_t digits = static_cast<std::size_t>(s.fracEnd - s.firstSignificant);
    // Sized from the digit count capped at kExtendedDigits, plus 32: five significant digits give
    // a 37-character buffer.
    std::string canonical(std::min(digits, kExtendedDigits) + 32, '\0');
    const long double magnitude = extendedMagnitude(s, kExtendedDigits, canonical.data());
    // An infinity means rounding overflowed the extended range, which is read as a bad text.
    if (std::isinf(magnitude))
        throwNotValidFloat(text);
    return s.negative ? -magnitude : magnitude;
}

float StrToSingle(std::string_view text, const TFormatSettings& settings) {
    float value;
    if (!tryStrToSingle(text, settings, value))
        throwNotValidFloat(text);
    return value;
}

} // namespace tankduel
