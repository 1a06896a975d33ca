#include "src/ingest/line_check.h"

#include "src/feed/line_verdict.h"
#include "src/watch/format/stored_number.h"

namespace tankduel {

LineVerdict verdictOf(const LineSeen& seen) {
    switch (seen.kind) {
    case LineSeen::Kind::Applied:
        return {LineVerdict::Kind::Applied, seen.number,
                appliedText(*seen.line->element, seen.line->values, seen.outcome.hit, seen.outcome.counter)};
    case LineSeen::Kind::Ignored:
        return {LineVerdict::Kind::Ignored, seen.number, ignoredText(seen.line->text)};
    case LineSeen::Kind::NumberFailed:
        return {LineVerdict::Kind::Closes, seen.number, closesText(reasonText(*seen.reason))};
    case LineSeen::Kind::TooLong:
        break;
    }
    return {LineVerdict::Kind::Closes, seen.number, closesText(overLimitText())};
}

InputEnd checkLines(ByteSource& source, const TFormatSettings& settings, SceneModel& scene,
                    const VerdictSink& verdict) {
    PositionBatch batch;
    LineReader reader(source);
    reader.setOnRelease([&batch] { batch.release(); });
    ConnectionTally tally;
    const LineObserver observer = [&verdict](const LineSeen& seen) { verdict(verdictOf(seen)); };
    std::exception_ptr failure;
    try {
        for (;;)
            applyNextBatch(reader, batch, tally, settings, scene, &observer);
    } catch (...) {
        failure = std::current_exception();
    }
    const ReadingEnd end = readingEndOf(failure, reader, tally);
    switch (end.kind) {
    case EndKind::ClientClosed:
        return end.incompleteLastLine ? InputEnd::IncompleteLastLine : InputEnd::Whole;
    case EndKind::ClientReset:
        return InputEnd::ReadFailed;
    case EndKind::NumberFailed:
    case EndKind::LineTooLong:
        return InputEnd::Closed;
    default:
        std::rethrow_exception(failure); // not the lines' doing
    }
}

std::string appliedText(Element element, const float (&values)[3], bool hit, std::int32_t counter) {
    const bool red = element.side() == Side::Red;
    std::string out = red ? "red" : "blue";
    out += element.isShell() ? " shell to (" : " tank to (";
    out += storedNumberText(values[0]);
    out += ", ";
    out += storedNumberText(values[1]);
    out += "), angle ";
    out += storedNumberText(values[2]);
    if (hit) {
        out += red ? ": hit, red " : ": hit, blue ";
        out += std::to_string(counter);
    }
    return out;
}

std::string ignoredText(std::string_view line) {
    if (line.empty())
        return "ignored: empty line";
    std::string out = "ignored: starts ";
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
