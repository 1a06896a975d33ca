#pragma once

namespace tankduel {

// Masks every floating-point exception and rounds to nearest on the calling
// thread. Start-up calls it before the window exists, and every thread the
// listener starts calls it first, so no arithmetic ever traps.
void useDefaultFloatingPointMode() noexcept;

} // namespace tankduel
