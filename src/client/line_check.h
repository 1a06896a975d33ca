#pragma once
// What the server makes of lines, told line by line: read with the server's
// own code (its line reader, the one-pass reading of a batch, the scene's
// rules and hit test), one scene kept from line to line. Used by check on a
// file, by listen on each connection, and by replay and bench before they
// send anything.

#include "src/feed/byte_source.h"
#include "src/feed/connection_tally.h"
#include "src/feed/decimal_separator.h"
#include "src/feed/line_reader.h"
#include "src/feed/position_batch.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tankduel {

struct LineVerdict {
    enum class Kind { Applied, Ignored, Closes };
    Kind kind;
    std::int64_t number; // counted from 1, ignored and empty lines too
    // "red tank to (108, 60), angle 90", "ignored: empty line",
    // "closes the connection: x text '+1,5' at column 5: cannot take ','"
    std::string text;
};

using VerdictSink = std::function<void(const LineVerdict&)>;

// One call of the server's execute handler, told: reads the next batch into
// `batch` (waiting for its first line), applies it to the scene, adds it to
// the tally and gives each line's verdict, numbered on from the tally. False
// when its last line closes the connection (batch.failure() says how); an
// over-long line gets its verdict, then ELineTooLong goes on. Throws what
// LineReader::readLn throws.
bool checkNextBatch(LineReader& reader, const TFormatSettings& settings, SceneModel& scene, ConnectionTally& tally,
                    PositionBatch& batch, const VerdictSink& verdict);

enum class InputEnd {
    Whole,              // every line was read
    IncompleteLastLine, // the input ended inside a line, which is never applied
    Closed,             // a line closes the connection: reading stopped there
    ReadFailed,         // the source failed
};

// Reads the source to its end, or up to the first line that closes the
// connection, as the server reads one connection.
InputEnd checkLines(ByteSource& source, const TFormatSettings& settings, SceneModel& scene, const VerdictSink& verdict);

} // namespace tankduel
