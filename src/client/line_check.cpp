/*
 * Runs the server's line handling without a server. checkNextBatch reads one batch, applies it to
 * the scene, adds it to the tally and reports each line. checkLines repeats that over one source
 * and turns the way reading ended into an InputEnd. The scene and the tally carry over from batch
 * to batch.
 */
#include "src/client/line_check.h"

#include "src/feed/errors.h"
#include "src/feed/line_verdict.h"
#include "src/window/scene/position_update.h"

namespace tankduel {

bool checkNextBatch(LineReader& reader, const TFormatSettings& settings, SceneModel& scene, ConnectionTally& tally,
                    PositionBatch& batch, const VerdictSink& verdict) {
    // The tally still counts only earlier lines here: after 40 lines, this batch starts at 41.
    const std::int64_t first = tally.counts.lines() + 1;
    try {
        readPositionBatch(reader, settings, batch);
    } catch (const ELineTooLong&) {
        // Rethrown after its verdict, so checkLines ends with Closed.
        verdict({LineVerdict::Kind::Closes, first, closesText(overLimitText())});
        throw;
    }
    LineOutcome outcomes[kLinesPerBatch];
    const int hits = applyPositionLines(scene, batch.lines(), outcomes);
    tally.add(batch, hits, settings.DecimalSeparator);
    std::int64_t number = first;
    std::size_t i = 0;
    for (const PositionLine& line : batch.lines()) {
        // outcomes is indexed in step with the batch's lines.
        const LineOutcome& outcome = outcomes[i++];
        // A line with no update is ignored, a complete one is applied, and any other line closes
        // the connection for the reason the tally holds.
        if (line.update == UpdateCase::None)
            verdict({LineVerdict::Kind::Ignored, number, ignoredText(line.text)});
        else if (line.complete())
            verdict({LineVerdict::Kind::Applied, number,
                     appliedText(line.update, line.values, outcome.hit, outcome.counter)});
        else
            verdict({LineVerdict::Kind::Closes, number, closesText(reasonText(tally.reason))});
        ++number;
    }
    // True lets checkLines go on to the next batch.
    return batch.failure() == nullptr;
}

InputEnd checkLines(ByteSource& source, const TFormatSettings& settings, SceneModel& scene,
                    const VerdictSink& verdict) {
    LineReader reader(source);
    ConnectionTally tally;
    PositionBatch batch;
    try {
        while (checkNextBatch(reader, settings, scene, tally, batch, verdict)) {}
        return InputEnd::Closed;
    } catch (const ELineTooLong&) {
        return InputEnd::Closed;
    } catch (const EConnectionClosed&) {
        // A reader failure wins; otherwise bytes left without a line feed mean the last line was
        // cut off.
        if (reader.failed())
            return InputEnd::ReadFailed;
        return reader.unreadBytes() > 0 ? InputEnd::IncompleteLastLine : InputEnd::Whole;
    }
}

} // namespace tankduel
