#pragma once
// What the server does with a connection's next lines, for its window and
// for the tests that stand in for it: read a batch (the line the socket hands
// over and the whole lines that came with it), apply it to the scene in one
// change, keep the connection's counts, and raise the failure of a line that
// does not read, which ends the connection.

#include "src/feed/decimal_separator.h"
#include "src/feed/tcp_server.h"
#include "src/window/scene/scene_model.h"

namespace tankduel {

void applyNextBatch(ConnectionContext& context, const TFormatSettings& settings, SceneModel& scene);

} // namespace tankduel
