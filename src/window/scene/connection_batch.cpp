#include "src/window/scene/connection_batch.h"

#include "src/feed/position_batch.h"
#include "src/window/scene/position_update.h"

namespace tankduel {

void applyNextBatch(ConnectionContext& context, const TFormatSettings& settings, SceneModel& scene) {
    PositionBatch batch;
    readPositionBatch(context.lineReader(), settings, batch);
    const int hits = applyPositionLines(scene, batch.lines());
    // The connection's own counts, for the report of its end.
    context.tally().add(batch, hits, settings.DecimalSeparator);
    if (const NumberFailure* failure = batch.failure())
        failure->raise();
}

} // namespace tankduel
