#pragma once
// What the server makes of lines, told line by line: the server's own batch
// rule (connection_batch.h) with an observer that words each line's
// verdict, one scene kept from line to line. Used by check on a file, by
// listen on each connection, and by replay and bench before they send
// anything.

#include "src/feed/byte_source.h"
#include "src/feed/decimal_separator.h"
#include "src/feed/element.h"
#include "src/ingest/connection_batch.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// The verdict on a line the batch rule took.
LineVerdict verdictOf(const LineSeen& seen);

enum class InputEnd {
    Whole,              // every line was read
    IncompleteLastLine, // the input ended inside a line, which is never applied
    Closed,             // a line closes the connection: reading stopped there
    ReadFailed,         // the source failed
};

// Reads the source to its end, or up to the first line that closes the
// connection, as the server reads one connection; how it ended is mapped as
// the listener maps it (readingEndOf). Throws what else ended the reading
// (out of memory). `verdict` should not throw: a failure it throws after a
// line that closes the connection is taken for that close.
InputEnd checkLines(ByteSource& source, const TFormatSettings& settings, SceneModel& scene, const VerdictSink& verdict);
// The same, telling each line as the batch rule saw it, and giving the
// counts of the lines taken in `counts` when given.
InputEnd checkLines(ByteSource& source, const TFormatSettings& settings, SceneModel& scene,
                    const LineObserver& observer, LineCounts* counts = nullptr);

// The texts of the verdicts, each without a line end. A line of one of the
// four elements: red tank to (108, 60), angle 90, its numbers as the scene
// holds them right after it (stored_number.h); when the angle read is not
// the one held (within 0.0001 of it, the held one stays), then
// " (kept: 90.00009 is within 0.0001)"; for a shell that hit, then
// ": hit, red 3" with its side's counter right after.
std::string appliedText(Element element, const float (&held)[3], float angleRead, bool hit, std::int32_t counter);
// Whether the scene kept its angle rather than take the one read: they differ
// in a bit (a -0 read after 0 included), so the read one was within 0.0001.
bool angleKept(float held, float read);
// A line of no element: ignored: starts 'AB', not 10, 11, 20 or 21 / ignored: empty line
std::string ignoredText(std::string_view line);
// closes the connection: REASON
std::string closesText(std::string_view reason);
// The input ended inside a line.
std::string_view incompleteLineText();

} // namespace tankduel
