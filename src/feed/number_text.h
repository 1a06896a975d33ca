#pragma once
// Reading the number texts of a position message.
//
// Texts are one character per byte, as in position_message.h. The reading is
// locale-free: only FormatSettings.DecimalSeparator decides the fraction mark.

#include <string_view>

namespace tankduel {

struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
};

// Filled once at start-up, before any connection worker exists; read-only
// afterwards, so workers read it without a lock.
extern TFormatSettings FormatSettings;

// The decimal symbol of the user's locale (LC_ALL, LC_NUMERIC, LANG), or '.'
// when that symbol is not a single UTF-16 character or cannot be read.
char16_t userDecimalSeparator();
// Sets FormatSettings from the user's locale.
void loadFormatSettings();

// The text's value in extended precision. Throws EConvertError with the
// message "'<text>' is not a valid floating point value" when the text does
// not read. Never returns a NaN or an infinity.
long double StrToFloat(std::string_view text, const TFormatSettings& settings);

// The text's value as stored in the scene: rounded to the nearest 32-bit
// float, an infinity beyond its range. False when the text does not read.
// Never throws, allocates nothing, touches no floating-point flags' traps.
bool tryStrToSingle(std::string_view text, const TFormatSettings& settings, float& value) noexcept;

// tryStrToSingle that throws EConvertError as StrToFloat does.
float StrToSingle(std::string_view text, const TFormatSettings& settings);

} // namespace tankduel
