#include "src/client/sim/first_to.h"

namespace tankduel {

FirstTo::Change FirstTo::take(std::int32_t red, std::int32_t blue) {
    if (winner_) {
        if (red != 0 || blue != 0)
            return Change::None;
        winner_.reset();
        red_ = blue_ = 0;
        return Change::NewMatch;
    }
    if (target_ <= 0 || (red < target_ && blue < target_))
        return Change::None;
    // Both at once (a stream's first block of a match already over): the higher.
    winner_ = red >= blue ? Side::Red : Side::Blue;
    red_ = red;
    blue_ = blue;
    return Change::Won;
}

} // namespace tankduel
