/*
 * Caps connection-end lines per second. enter() moves to a later second, resets the line count and
 * hands back the ends left out so far. admit() spends the second's lines and counts any overflow,
 * lose() adds ends that never reached the log, and finish() hands out and clears that count.
 */
#include "src/log/end_line_limit.h"

namespace tankduel {

void UnloggedEnds::count(const ConnectionEnd& end) noexcept {
    ++ends;
    if (end.kind == EndKind::NumberFailed || end.kind == EndKind::LineTooLong)
        ++onUnreadLine;
}

void UnloggedEnds::add(const UnloggedEnds& more) noexcept {
    ends += more.ends;
    onUnreadLine += more.onUnreadLine;
}

std::string unloggedText(const UnloggedEnds& unlogged) {
    std::string out = std::to_string(unlogged.ends);
    out += " connection ends not logged (";
    out += std::to_string(unlogged.onUnreadLine);
    out += " on a line that does not read)";
    return out;
}

std::optional<UnloggedEnds> EndLineLimit::enter(std::int64_t second) noexcept {
    // An equal or earlier second keeps the current count, so lines already used in this second
    // stay used.
    if (second <= second_)
        return std::nullopt;
    second_ = second;
    linesThisSecond_ = 0;
    return finish();
}

bool EndLineLimit::admit(const ConnectionEnd& end) noexcept {
    if (linesThisSecond_ < kLinesPerSecond) {
        ++linesThisSecond_;
        return true;
    }
    unlogged_.count(end);
    return false;
}

void EndLineLimit::lose(const UnloggedEnds& lost) noexcept {
    unlogged_.add(lost);
}

std::optional<UnloggedEnds> EndLineLimit::finish() noexcept {
    if (unlogged_.ends == 0)
        return std::nullopt;
    const UnloggedEnds summary = unlogged_;
    unlogged_ = {};
    return summary;
}

} // namespace tankduel
