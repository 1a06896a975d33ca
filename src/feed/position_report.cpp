/*
 * Writes position reports as the text lines the server reads. Each number is written in fixed
 * notation, trimmed, and given the caller's separator.
 */
#include "src/feed/position_report.h"

#include <charconv>
#include <cmath>

namespace tankduel {

std::string formatNumber(double value, char16_t decimalSeparator, int fractionDigits) {
    // With zero digits, to_chars writes no point, so the trimming below is skipped.
    if (decimalSeparator > 0x7F)
        fractionDigits = 0;
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, fractionDigits);
    std::string out(text, result.ptr);
    // For example, 12.50 becomes 12.5, and 3.00 becomes "3." and then "3". Only a kept fraction
    // gets the separator in place of '.'.
    if (auto point = out.find('.'); point != std::string::npos) {
        while (out.back() == '0')
            out.pop_back();
        if (out.back() == '.')
            out.pop_back();
        else
            out[point] = static_cast<char>(decimalSeparator);
    }
    // For example, -0.001 with two digits gives -0.00, which is trimmed to -0.
    if (out == "-0")
        out = "0";
    return out;
}

std::string formatReport(const PositionReport& report, char16_t decimalSeparator) {
    std::string line;
    line += report.element().playerDigit();
    line += report.element().objectDigit();
    line += formatNumber(report.x, decimalSeparator);
    line += ' ';
    line += formatNumber(report.y, decimalSeparator);
    line += ';';
    line += formatNumber(report.angle, decimalSeparator);
    line += '\n';
    return line;
}

} // namespace tankduel
