/*
 * Reads one batch of position lines, applies them to the scene and adds them to the connection's
 * tally, then raises the batch's number failure if it has one. With an observer, each line is
 * reported with its number and outcome once the whole batch has been applied.
 */
#include "src/ingest/connection_batch.h"

#include "src/feed/errors.h"
#include "src/feed/position_batch.h"

#include <vector>

namespace tankduel {

namespace {

// The batch read, applied and counted, each line told once the batch is applied.
void applyObserved(LineReader& reader, PositionBatch& batch, ConnectionTally& tally, const TFormatSettings& settings,
                   SceneModel& scene, const LineObserver& observer) {
    // Lines are numbered from 1 across the connection: if 10 lines are already counted, this
    // batch's first line is 11.
    std::int64_t number = tally.counts.lines() + 1;
    try {
        readPositionBatch(reader, settings, batch);
    } catch (const ELineTooLong&) {
        // A line that is too long is reported before the failure ends the connection.
        observer({LineSeen::Kind::TooLong, number, nullptr, {}, nullptr});
        throw;
    }
    // One outcome per line, filled in by applyPositionLines.
    std::vector<LineOutcome> outcomes(batch.lines().size());
    const int hits = applyPositionLines(scene, batch.lines(), outcomes);
    tally.add(batch, hits, settings.DecimalSeparator);
    std::size_t i = 0;
    for (const PositionLine& line : batch.lines()) {
        LineSeen seen{LineSeen::Kind::Applied, number++, &line, outcomes[i++]};
        // A line without an element counts as ignored; one with an element but incomplete fields
        // is reported as a number failure, pointing to the tally's reason.
        if (!line.element) {
            seen.kind = LineSeen::Kind::Ignored;
        } else if (!line.complete()) {
            seen.kind = LineSeen::Kind::NumberFailed;
            seen.reason = &tally.reason;
        }
        observer(seen);
    }
}

} // namespace

void applyNextBatch(LineReader& reader, PositionBatch& batch, ConnectionTally& tally, const TFormatSettings& settings,
                    SceneModel& scene, const LineObserver* observer) {
    if (observer != nullptr) {
        applyObserved(reader, batch, tally, settings, scene, *observer);
    } else {
        readPositionBatch(reader, settings, batch);
        const int hits = applyPositionLines(scene, batch.lines());
        // The connection's own counts, for the report of its end.
        tally.add(batch, hits, settings.DecimalSeparator);
    }
    // Raised only after the batch has been applied and counted, so its lines reach the scene and
    // the tally first.
    if (const NumberFailure* failure = batch.failure())
        failure->raise();
}

} // namespace tankduel
