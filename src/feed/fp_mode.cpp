#include "src/feed/fp_mode.h"

#include <cfenv>

namespace tankduel {

void useDefaultFloatingPointMode() noexcept {
    // The default environment has all exceptions masked, round-to-nearest
    // and the x87 unit at extended precision.
    std::fesetenv(FE_DFL_ENV);
}

} // namespace tankduel
