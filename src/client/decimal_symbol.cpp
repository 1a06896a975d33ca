#include "src/client/decimal_symbol.h"

#include "src/feed/decimal_symbol.h"

#include <string_view>

namespace tankduel {

char16_t feedDecimalSymbol(std::optional<char16_t> given) {
    return given ? *given : userDecimalSeparator();
}

std::optional<char16_t> decodeDecimalSymbol(std::string_view utf8) {
    const auto c = decodeOneCharacter(utf8);
    if (!c || *c > 0xFFFF)
        return std::nullopt;
    // A character the line grammar already uses would be read as that part.
    constexpr std::u32string_view kTaken = U"0123456789+- ;eE\r\n";
    if (kTaken.find(*c) != std::u32string_view::npos)
        return std::nullopt;
    return static_cast<char16_t>(*c);
}

} // namespace tankduel
