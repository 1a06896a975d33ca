#pragma once
// Reading the number texts of a position message.
//
// Texts are one character per byte, as in position_message.h: a byte
// 0x00-0x7F is its ASCII character, every byte 0x80-0xFF stands for U+FFFD.
// The reading is locale-free: only the DecimalSeparator of the settings given
// decides the fraction mark, never the C library's locale. A byte matches the
// separator when it is that ASCII character, or, for the separator U+FFFD,
// when it is 0x80 or more; a separator beyond ASCII other than U+FFFD is never
// matched, and such bytes make a text invalid.
//
// Grammar: spaces (U+0020 only, not tabs), one optional sign, digits, an
// optional separator with digits (a digit or the separator must be there, so
// a lone separator reads as zero), an optional exponent: e or E, an optional
// sign and digits (none: exponent 0), spaces, the end. A value beyond the
// largest 80-bit extended value (about 1.19e4932, rounding to nearest) is
// invalid; a value too small for it reads as zero or a subnormal, with its
// sign. Both functions below decide validity the same way.

#include <string_view>

namespace tankduel {

struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
};

// Filled once at start-up (loadFormatSettings), before any connection worker
// exists; read-only afterwards, so workers read it without a lock. Holds the
// full stop until it is loaded.
extern TFormatSettings FormatSettings;

// The decimal symbol of the user's locale: the LC_NUMERIC category that
// LC_ALL, LC_NUMERIC and LANG select, read with newlocale/nl_langinfo_l (the
// process's own locale is neither used nor changed) and decoded from UTF-8.
// The full stop when that symbol is not exactly one UTF-16 character (empty,
// longer, outside the BMP, not UTF-8) or the locale cannot be loaded.
char16_t userDecimalSeparator();
// Sets FormatSettings.DecimalSeparator to userDecimalSeparator(). Call once,
// at start-up, before any thread reads FormatSettings.
void loadFormatSettings();

// The text's value in 80-bit extended precision, rounded to nearest whatever
// the calling thread's rounding mode and x87 precision; the thread's
// floating-point environment is as it was on return. Throws EConvertError with
// the message "'<text>' is not a valid floating point value" when the text
// does not read, the text as given in place of <text> (spaces kept, each byte
// 0x80-0xFF written as the UTF-8 of U+FFFD). Never returns a NaN or an
// infinity. The slow path: it allocates, and it sets and restores the
// floating-point environment.
long double StrToFloat(std::string_view text, const TFormatSettings& settings);

// The text's value as stored in the scene, the hot path: rounded to the
// nearest 32-bit float (with ties to even; near a halfway point it may differ
// by one unit from static_cast<float>(StrToFloat(...)), which rounds twice),
// an infinity of the same sign beyond the float range, zero of the same sign
// below it; never a NaN. False exactly when StrToFloat would throw. Never
// throws, allocates nothing, reads no locale, makes no fenv call and changes
// no floating-point mode, except for the rare texts of order 10^4932 (at the
// top of the extended range), which go the StrToFloat way without allocating.
bool tryStrToSingle(std::string_view text, const TFormatSettings& settings, float& value) noexcept;

// tryStrToSingle that throws EConvertError as StrToFloat does.
float StrToSingle(std::string_view text, const TFormatSettings& settings);

} // namespace tankduel
