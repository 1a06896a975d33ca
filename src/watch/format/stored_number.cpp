/*
 * Writes floats as the shortest text that to_chars reads back the same, and reads them back,
 * accepting only a whole text that parses and is not NaN.
 */
#include "src/watch/format/stored_number.h"

#include <charconv>
#include <cmath>

namespace tankduel {

void appendStoredNumber(std::string& out, float value) {
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string storedNumberText(float value) {
    std::string out;
    appendStoredNumber(out, value);
    return out;
}

bool readStoredNumber(std::string_view text, float& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Requiring ptr == end rejects trailing bytes such as "1.5x". NaN is refused even though
    // from_chars reads "nan".
    return !text.empty() && result.ec == std::errc() && result.ptr == end && !std::isnan(value);
}

} // namespace tankduel
