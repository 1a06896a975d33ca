#pragma once
// How many connection ends the log writes out, so that a flood of
// connections never floods the log: at most kLinesPerSecond end lines in any
// second, and for the ends left out, one summary line in a later second.
// Seconds count from the log's start and are given, never read from a clock,
// so the rule is the same whatever the machine's speed. Plain data, used by
// the log's one thread.

#include "src/feed/connection_end.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tankduel {

// Ends that got no line of their own.
struct UnloggedEnds {
    std::int64_t ends = 0;
    std::int64_t onUnreadLine = 0; // of them, those closed at a line (a number text, an over-long line)

    void count(const ConnectionEnd& end) noexcept;
    void add(const UnloggedEnds& more) noexcept;
};

// N connection ends not logged (M on a line that does not read)
std::string unloggedText(const UnloggedEnds& unlogged);

class EndLineLimit {
public:
    static constexpr int kLinesPerSecond = 20;

    // Moves on to `second`; an earlier one than the current counts as the
    // current. When it is a later second and ends went unlogged since the last
    // summary, gives them: their summary comes before anything else of this
    // second. So there is at most one summary a second.
    std::optional<UnloggedEnds> enter(std::int64_t second) noexcept;
    // An end in the current second: true when it gets its line, false when
    // the second's lines are used up and it counts as unlogged.
    bool admit(const ConnectionEnd& end) noexcept;
    // Ends that never reached the log (its queue was full): unlogged.
    void lose(const UnloggedEnds& lost) noexcept;
    // At exit: the ends unlogged since the last summary, if any.
    std::optional<UnloggedEnds> finish() noexcept;

    std::int64_t second() const { return second_; }
    // Ends await a summary, due once the next second begins.
    bool summaryDue() const { return unlogged_.ends > 0; }

private:
    std::int64_t second_ = 0;
    int linesThisSecond_ = 0;
    UnloggedEnds unlogged_;
};

} // namespace tankduel
