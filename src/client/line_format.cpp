/*
 * Writes numbers and position lines in the form the server parses, turning to_chars output into
 * the chosen decimal symbol.
 */
#include "src/client/line_format.h"

#include <charconv>
#include <cmath>

namespace tankduel {

std::string formatNumber(double value, char16_t decimal, int fractionDigits) {
    // With no fraction digits, to_chars writes no '.', so the non-ASCII symbol is never needed.
    if (decimal > 0x7F)
        fractionDigits = 0;
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, fractionDigits);
    std::string out(text, result.ptr);
    if (auto point = out.find('.'); point != std::string::npos) {
        // Trimming runs only when a point exists, so "100" keeps its zeros; "1.50" gives "1,5"
        // with ','.
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
        else
            out[point] = static_cast<char>(decimal);
    }
    // -0.001 gives "-0.00", then "-0" after trimming.
    if (out == "-0")
        out = "0";
    return out;
}

std::string positionLine(Side side, GameObject object, double x, double y, double angle, char16_t decimal) {
    std::string line;
    // Tank is 0, so a tank gives the digit '0'.
    line += static_cast<char>('0' + int(side));
    line += static_cast<char>('0' + int(object));
    line += formatNumber(x, decimal);
    line += ' ';
    line += formatNumber(y, decimal);
    line += ';';
    line += formatNumber(angle, decimal);
    line += '\n';
    return line;
}

} // namespace tankduel
