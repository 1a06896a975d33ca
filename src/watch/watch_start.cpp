/*
 * Starts the watch stream from the port setting. A complaint goes to err, port 0 means no stream,
 * and a constructor that throws is reported on err and turned into null.
 */
#include "src/watch/watch_start.h"

#include "src/watch/watch_port.h"

#include <cstdlib>
#include <exception>

namespace tankduel {

std::unique_ptr<WatchStream> startWatchStream(SceneModel& scene, const char* setting, std::ostream& err) {
    const WatchPortSetting watch = readWatchPort(setting);
    if (!watch.complaint.empty())
        err << watch.complaint << std::endl;
    if (watch.port == 0)
        return nullptr;
    try {
        return std::make_unique<WatchStream>(scene, watch.port);
    } catch (const std::exception& failure) {
        // Only std::exception is caught here. The line gives the port and the failure's own text.
        err << "tankduel-server: watch stream off: port " << watch.port << ": " << failure.what() << std::endl;
    }
    return nullptr;
}

std::unique_ptr<WatchStream> startWatchStreamFromEnvironment(SceneModel& scene, std::ostream& err) {
    return startWatchStream(scene, std::getenv(kWatchPortVariable), err);
}

} // namespace tankduel
