// Where SDL2 is not to be had (the Windows build): a reader that sees no
// pads and says why, as one whose controller support will not start does.
#include "src/client/pad/pad_reader.h"

namespace tankduel {

PadReader::PadReader(SdlSession&) : reason_("no SDL2 in this build") {}

PadReader::~PadReader() = default;

void PadReader::poll(Events&) {}

} // namespace tankduel
