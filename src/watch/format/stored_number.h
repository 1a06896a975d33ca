#pragma once
// The text of a stored 32-bit value, as the watch stream's lines and the
// verdicts of check and listen write it, and its reading back: the shortest
// text that reads back the same, with a full stop whatever the locale: 290,
// 309.5, 1e+20, -0, inf, -inf.

#include <string>
#include <string_view>

namespace tankduel {

std::string storedNumberText(float value);
// The same text appended, with no string of its own (the watch stream's lines).
void appendStoredNumber(std::string& out, float value);

// The whole text as a number of that form (any text from_chars reads as a
// general float: an exponent, inf, more digits), never a NaN; false for
// anything else, an empty text included.
bool readStoredNumber(std::string_view text, float& value);

} // namespace tankduel
