#pragma once
// The reference rule of number reading and the throwing form of the stored
// reading: the tests and the fuzzer hold the program's reading
// (tryStrToSingle, readPositionLine) against them. The program never calls
// them.

#include "src/feed/decimal_separator.h"

#include <string_view>

namespace tankduel {

// The text's value in 80-bit extended precision, rounded to nearest whatever
// the calling thread's rounding mode and x87 precision; the thread's
// floating-point environment is as it was on return. Throws EConvertError
// (throwNotValidFloat) when the text does not read, exactly when
// tryStrToSingle gives false. Never returns a NaN or an infinity. The careful
// path: it allocates, and it sets and restores the floating-point
// environment.
long double StrToFloat(std::string_view text, const TFormatSettings& settings);

// tryStrToSingle that throws EConvertError as StrToFloat does.
float StrToSingle(std::string_view text, const TFormatSettings& settings);

} // namespace tankduel
