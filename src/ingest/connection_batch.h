#pragma once
// What the server does with a connection's next lines, written once for its
// window and for check and listen, which tell it line by line: read a batch
// (the line the socket hands over and the whole lines that came with it),
// apply it to the scene in one change, keep the connection's counts, and
// raise the failure of a line that does not read, which ends the connection.

#include "src/feed/connection_tally.h"
#include "src/feed/decimal_separator.h"
#include "src/feed/line_reader.h"
#include "src/feed/position_batch.h"
#include "src/feed/tcp_server.h"
#include "src/window/scene/position_update.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <functional>

namespace tankduel {

// One line of a batch, as the rule tells an observer.
struct LineSeen {
    enum class Kind : std::uint8_t {
        Applied,      // a line of one of the four elements whose numbers all read
        Ignored,      // a line of no element, an empty one included
        NumberFailed, // a number text did not read: the connection ends
        TooLong,      // over the line limit: the connection ends
    };
    Kind kind;
    std::int64_t number;                  // counted from 1 on the connection
    const PositionLine* line = nullptr;   // all but TooLong
    LineOutcome outcome;                  // what the scene holds right after it (position_update.h)
    const NumberReason* reason = nullptr; // NumberFailed
};

using LineObserver = std::function<void(const LineSeen&)>;

// Waits, without time limit, for the connection's next line, reads it with
// the whole lines already buffered behind it into `batch`, applies them to
// the scene in one change and adds them to the tally. When a number text of
// the batch's last line did not read, its EConvertError is thrown once the
// lines before it, and what it read, are applied. Throws what
// LineReader::readLn throws.
//
// `observer`, when given, is told each line in order once the batch is
// applied, and an over-long line before ELineTooLong goes on; the server
// passes none, and pays for nothing more.
void applyNextBatch(LineReader& reader, PositionBatch& batch, ConnectionTally& tally, const TFormatSettings& settings,
                    SceneModel& scene, const LineObserver* observer = nullptr);

// The same for a listener's connection: its reader, its batch and its tally.
inline void applyNextBatch(ConnectionContext& context, const TFormatSettings& settings, SceneModel& scene,
                           const LineObserver* observer = nullptr) {
    applyNextBatch(context.lineReader(), context.batch(), context.tally(), settings, scene, observer);
}

} // namespace tankduel
