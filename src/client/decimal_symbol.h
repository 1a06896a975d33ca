#pragma once
// Which decimal symbol the feed writes fractions with.

#include <optional>
#include <string_view>

namespace tankduel {

// The symbol given by --decimal, or else the one the server reads on this
// machine: the decimal symbol of the user's locale, by the server's own rule.
char16_t feedDecimalSymbol(std::optional<char16_t> given);

// One character in UTF-8 (within U+0000-U+FFFF) that can stand in a number
// text as its decimal symbol; empty for anything else, including characters
// the line grammar already uses (digits, signs, space, semicolon, e, E, CR, LF).
std::optional<char16_t> decodeDecimalSymbol(std::string_view utf8);

} // namespace tankduel
