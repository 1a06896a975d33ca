#pragma once
// Standard input, output and error that the program was started without
// (`2>&-`): a socket or file opened later would otherwise take their
// number, and a message meant for stderr would go to a client.

namespace tankduel {

// Puts /dev/null on each of descriptors 0 to 2 that is not open, opened the
// other way round (input for writing, output for reading), so that using it
// still fails as on a closed descriptor (EBADF). Call first thing in main.
void holdClosedStandardDescriptors() noexcept;

} // namespace tankduel
