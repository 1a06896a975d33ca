/*
 * Explains why a number text did not read. diagnoseNumber reruns the grammar scan and the float
 * conversion to name the fault. describeNumberFailure turns that diagnosis into a NumberReason
 * that holds a copy of the text's first bytes.
 */
#include "src/feed/number_fault.h"

#include "src/feed/number_grammar.h"
#include "src/feed/number_text.h"

#include <algorithm>
#include <cstring>

namespace tankduel {

NumberDiagnosis diagnoseNumber(std::string_view text, char16_t separator) noexcept {
    NumberParts parts;
    if (scanNumber(text, separator, parts)) {
        float value;
        if (tryStrToSingle(text, TFormatSettings{separator}, value))
            return {NumberFault::None, text.size()};
        // The grammar held, so the conversion failed only on range: an order above 4932, or order
        // 4932 rounding past the largest extended value.
        return {NumberFault::OutOfRange, text.size()};
    }
    const std::size_t at = static_cast<std::size_t>(parts.stop - text.data());
    if (at < text.size())
        return {NumberFault::CannotTake, at};
    // Reached when the stop is the text's end: "  " is Empty, "-" is EndsEarly.
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    return {blank ? NumberFault::Empty : NumberFault::EndsEarly, text.size()};
}

NumberReason describeNumberFailure(std::string_view line, int text, std::string_view failedText,
                                   char16_t separator) noexcept {
    const NumberDiagnosis diagnosis = diagnoseNumber(failedText, separator);
    NumberReason reason;
    reason.text = static_cast<std::int8_t>(text);
    reason.fault = diagnosis.fault;
    if (diagnosis.fault == NumberFault::CannotTake)
        reason.byte = failedText[diagnosis.at];
    const std::size_t start = static_cast<std::size_t>(failedText.data() - line.data());
    // Example: with the text 4 bytes into the line and the bad byte at 2, the column is 4 + 2 + 1
    // = 7.
    reason.column = static_cast<std::uint32_t>(start + diagnosis.at + 1);
    // At most 33 bytes are kept; a size of 33 tells that the text goes on past the 32 shown.
    reason.size = static_cast<std::uint8_t>(std::min(failedText.size(), NumberReason::kShownBytes + 1));
    std::memcpy(reason.bytes, failedText.data(), reason.size);
    return reason;
}

} // namespace tankduel
