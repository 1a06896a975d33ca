/*
 * Turns the batch rule's reports on single lines into worded verdicts, and runs that rule over a
 * whole byte source as if it were one connection. checkLines builds its own reader, batch and
 * tally and calls applyNextBatch until something throws. It then classifies that failure with
 * readingEndOf into an InputEnd. The VerdictSink overload wraps the sink in an observer that
 * passes each line through verdictOf. The text helpers build each verdict's wording, and
 * appliedText uses angleKept to tell when the scene held on to its own angle.
 */
#include "src/ingest/line_check.h"

#include "src/feed/line_verdict.h"
#include "src/watch/format/stored_number.h"

#include <bit>

namespace tankduel {

LineVerdict verdictOf(const LineSeen& seen) {
    switch (seen.kind) {
    case LineSeen::Kind::Applied: {
        const Element element = *seen.line->element;
        // The counter shown is the one for the element's own side, read from the outcome right
        // after this line.
        return {LineVerdict::Kind::Applied, seen.number,
                appliedText(element, seen.outcome.held, seen.line->values[2], seen.outcome.hit,
                            seen.outcome.counter(element.side()))};
    }
    case LineSeen::Kind::Ignored:
        return {LineVerdict::Kind::Ignored, seen.number, ignoredText(seen.line->text)};
    case LineSeen::Kind::NumberFailed:
        return {LineVerdict::Kind::Closes, seen.number, closesText(reasonText(*seen.reason))};
    // TooLong carries no line, so it breaks out of the switch before any dereference and gets only
    // the over-limit text below.
    case LineSeen::Kind::TooLong:
        break;
    }
    return {LineVerdict::Kind::Closes, seen.number, closesText(overLimitText())};
}

InputEnd checkLines(ByteSource& source, const TFormatSettings& settings, SceneModel& scene,
                    const VerdictSink& verdict) {
    return checkLines(source, settings, scene, [&verdict](const LineSeen& seen) { verdict(verdictOf(seen)); });
}

InputEnd checkLines(ByteSource& source, const TFormatSettings& settings, SceneModel& scene,
                    const LineObserver& observer, LineCounts* counts) {
    PositionBatch batch;
    LineReader reader(source);
    // Each release by the reader also releases the batch.
    reader.setOnRelease([&batch] { batch.release(); });
    ConnectionTally tally;
    std::exception_ptr failure;
    // The loop has no normal exit, so even the end of input arrives as an exception. It is
    // captured here so that readingEndOf can classify it as the listener would.
    try {
        for (;;)
            applyNextBatch(reader, batch, tally, settings, scene, &observer);
    } catch (...) {
        failure = std::current_exception();
    }
    const ReadingEnd end = readingEndOf(failure, reader, tally);
    // The counts are filled before the switch, so the caller gets them even when the failure is
    // rethrown.
    if (counts != nullptr)
        *counts = tally.counts;
    switch (end.kind) {
    case EndKind::ClientClosed:
        return end.incompleteLastLine ? InputEnd::IncompleteLastLine : InputEnd::Whole;
    case EndKind::ClientReset:
        return InputEnd::ReadFailed;
    case EndKind::NumberFailed:
    case EndKind::LineTooLong:
        return InputEnd::Closed;
    // Any other end is rethrown untouched.
    default:
        std::rethrow_exception(failure); // not the lines' doing
    }
}

std::string appliedText(Element element, const float (&held)[3], float angleRead, bool hit, std::int32_t counter) {
    const bool red = element.side() == Side::Red;
    std::string out = red ? "red" : "blue";
    out += element.isShell() ? " shell to (" : " tank to (";
    out += storedNumberText(held[0]);
    out += ", ";
    out += storedNumberText(held[1]);
    out += "), angle ";
    out += storedNumberText(held[2]);
    // For example, with 90 held and 90.00009 read, the bits differ and the text gains " (kept:
    // 90.00009 is within 0.0001)".
    if (angleKept(held[2], angleRead)) {
        out += " (kept: ";
        out += storedNumberText(angleRead);
        out += " is within 0.0001)";
    }
    if (hit) {
        out += red ? ": hit, red " : ": hit, blue ";
        out += std::to_string(counter);
    }
    return out;
}

bool angleKept(float held, float read) {
    // The bits are compared, not the values: 0.0f == -0.0f, but their bits differ, so a -0 read
    // after 0 counts as kept.
    return std::bit_cast<std::uint32_t>(held) != std::bit_cast<std::uint32_t>(read);
}

std::string ignoredText(std::string_view line) {
    if (line.empty())
        return "ignored: empty line";
    std::string out = "ignored: starts ";
    // On a one-byte line, substr yields that single byte.
    out += quotedText(line.substr(0, 2));
    out += ", not 10, 11, 20 or 21";
    return out;
}

std::string closesText(std::string_view reason) {
    std::string out = "closes the connection: ";
    out += reason;
    return out;
}

std::string_view incompleteLineText() {
    return "end: incomplete last line, never applied";
}

} // namespace tankduel
