#pragma once
// A connection's status lines go to the terminal too, for whoever started the
// client there (and for scripts): one line per change, not per attempt.

#include <QString>

#include <ostream>

namespace tankduel {

inline auto echoStatusTo(std::ostream& err) {
    return [&err](const QString& status) { err << "tankduel-feed: " << status.toStdString() << std::endl; };
}

} // namespace tankduel
