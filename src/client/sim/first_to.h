#pragma once
// First to N: the end of a match, judged from the scores a window shows (the
// server's, from its watch stream, or in hot seat the client's own count,
// which is the server's). Without Qt or a clock, so any window, and a later
// computer opponent, judge a match alike.
//
// A match is the server's: its scores start at 0 : 0 only when the server
// starts. Once a side's score reaches N the match is over, with that side
// the winner and the scores of that moment; it stays over, whatever the
// scores do next, until both are 0 again (a new server, or the same one
// restarted), when a new match begins. N = 0: a match never ends.

#include "src/feed/element.h"

#include <cstdint>
#include <optional>

namespace tankduel {

class FirstTo {
public:
    // The score that wins; 0: no end.
    explicit FirstTo(int target = 0) : target_(target) {}

    int target() const { return target_; }

    enum class Change { None, Won, NewMatch };
    // The scores shown now; Won the first time a side reaches the target,
    // NewMatch when an ended match's scores are back to 0 : 0.
    Change take(std::int32_t red, std::int32_t blue);

    bool over() const { return winner_.has_value(); }
    // While over: the winner, and the scores when it won.
    std::optional<Side> winner() const { return winner_; }
    std::int32_t finalScore(Side side) const { return side == Side::Red ? red_ : blue_; }

private:
    int target_;
    std::optional<Side> winner_;
    std::int32_t red_ = 0, blue_ = 0;
};

} // namespace tankduel
