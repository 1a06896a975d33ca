#pragma once
// The careful reading of a number: its value in 80-bit extended precision by
// strtold_l on a "C" locale, with rounding to nearest and 64-bit precision set
// for the call and the caller's floating-point mode restored afterwards.
// Internal to the number reading.

#include "src/feed/number_grammar.h"

namespace tankduel {

// The value in extended precision, rounded to nearest; a value too small for
// the format reads as zero or a subnormal. False when the value is beyond the
// extended range. Allocates for long digit strings.
bool readExtended(const NumberParts& parts, long double& value);

// For texts of order 10^4932: false when the value rounds beyond the largest
// extended value, which is then invalid. Allocates nothing.
bool withinExtendedRange(const NumberParts& parts) noexcept;

} // namespace tankduel
