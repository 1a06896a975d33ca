#pragma once
// Reading the number texts of a position message.
//
// Texts are bytes read as byte_text.h says. The reading is locale-free: only
// the DecimalSeparator of the settings given decides the fraction mark, never
// the C library's locale. The grammar is in number_grammar.h; a value beyond
// the largest 80-bit extended value (about 1.19e4932, rounding to nearest) is
// invalid; a value too small for it reads as zero or a subnormal, with its
// sign. All functions below decide validity the same way, and the same way
// as the reference rule of number reading, StrToFloat
// (tests/support/str_to_float.h, for the tests, the fuzzer and the
// benchmarks; the program never calls it).

#include "src/feed/decimal_separator.h"

#include <string_view>

namespace tankduel {

// The text's value as stored in the scene, the hot path: rounded to the
// nearest 32-bit float (with ties to even; near a halfway point it may differ
// by one unit from static_cast<float>(StrToFloat(...)), which rounds twice),
// an infinity of the same sign beyond the float range, zero of the same sign
// below it; never a NaN. False exactly when StrToFloat would throw. Never
// throws, allocates nothing, reads no locale, makes no fenv call and changes
// no floating-point mode, except for the rare texts of order 10^4932 (at the
// top of the extended range), which go the careful way without allocating.
bool tryStrToSingle(std::string_view text, const TFormatSettings& settings, float& value) noexcept;

// Throws EConvertError with the message "'<text>' is not a valid floating
// point value", the text as given in place of <text> (spaces kept, each byte
// written as the character byte_text.h reads it, in UTF-8).
[[noreturn]] void throwNotValidFloat(std::string_view text);

} // namespace tankduel
