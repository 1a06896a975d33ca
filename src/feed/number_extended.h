#pragma once
// The careful reading of a number: its value in 80-bit extended precision by
// strtold_l on a "C" locale, with rounding to nearest and 64-bit precision set
// for the call and the caller's floating-point mode restored afterwards.
// Internal to the number reading and its reference rule (tests/support).

#include "src/feed/number_grammar.h"

#include <cstddef>

namespace tankduel {

// The value's magnitude in extended precision, rounded to nearest, from its
// text written as writeCanonical writes it (at most maxDigits significant
// digits) into `canonical`, which has room for maxDigits + 32 characters; an
// infinity beyond the extended range. Needs a nonzero value. The caller's
// floating-point environment, flags included, is as it was on return.
long double extendedMagnitude(const NumberParts& parts, std::size_t maxDigits, char* canonical) noexcept;

// For texts of order 10^4932: false when the value rounds beyond the largest
// extended value, which is then invalid. Allocates nothing.
bool withinExtendedRange(const NumberParts& parts) noexcept;

} // namespace tankduel
