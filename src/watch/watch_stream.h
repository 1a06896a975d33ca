#pragma once
// The watch stream: a read-only TCP port beside the game port that sends the
// match to whoever connects (a spectator's screen, a client that wants to
// see the other tank). Off unless the server is asked for it.
//
// A watcher gets a snapshot block on connecting, then at most one block per
// tick (60 a second, on the stream's own clock) with what changed since the
// last one; no block when nothing did (watch_block.h has the format). The
// stream only reads the scene: nothing a watcher sends changes the match,
// and its bytes are read and thrown away. A watcher whose queue would pass
// 64 KiB is closed; at most 64 are served, and a connection beyond them is
// accepted, sent the line `full` and closed.
//
// Threads: construct and stop on the owner's thread; one thread of its own
// runs the ports and every watcher in one poll loop. It reads the scene with
// SceneModel::peek(), under the scene lock for a copy's time, and never
// waits for anyone else. While no watcher is connected it sleeps.

#include "src/feed/wake_signal.h"
#include "src/feed/worker_thread.h"
#include "src/watch/format/watch_block.h"
#include "src/watch/watcher.h"
#include "src/window/scene/scene_model.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tankduel {

// Why the stream could not start: the reason as the system gives it
// ("Address already in use").
class WatchStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WatchStream {
public:
    static constexpr int kMaxWatchers = kWatchPlaces;
    static constexpr std::chrono::nanoseconds kTick{1'000'000'000 / 60};

    // What the stream has done so far.
    struct Counts {
        std::uint64_t served = 0;          // connections that got a snapshot
        std::uint64_t turnedAway = 0;      // accepted, told `full` and closed: every place taken
        std::uint64_t closedOverQueue = 0; // their queue would have passed the limit
        std::uint64_t blocks = 0;          // change blocks made (each sent to every watcher)
    };

    // Listens on `port` over IPv4 and, where the system has it, IPv6 (0: a
    // free port, the same for both), with SO_REUSEADDR so a restart binds at
    // once, and starts the thread. Throws WatchStreamError with nothing left
    // listening when a port cannot be had or the thread cannot start.
    // `tick` is the shortest time between two blocks.
    WatchStream(SceneModel& scene, std::uint16_t port, std::chrono::nanoseconds tick = kTick);
    // Stops.
    ~WatchStream();
    WatchStream(const WatchStream&) = delete;
    WatchStream& operator=(const WatchStream&) = delete;

    // Closes every watcher and both ports and joins the thread; later calls
    // do nothing.
    void stop();

    std::uint16_t port() const { return port_; }
    // Watchers being served now.
    int watcherCount() const { return watcherCount_.load(); }
    Counts counts() const;

private:
    void run();
    void acceptFrom(int listenFd);
    void tick();
    void closeEverything();

    SceneModel& scene_;
    const std::chrono::nanoseconds tickLength_;
    std::uint16_t port_ = 0;
    std::vector<int> listenFds_;
    WakeSignal wake_; // stop() raises it
    bool stopped_ = false;
    // The stream's thread's own.
    std::vector<Watcher> watchers_;
    SceneSnapshot shown_; // what every watcher holds once its queue is sent
    std::string block_;
    std::chrono::steady_clock::time_point nextTick_{};
    bool acceptPaused_ = false; // out of descriptors: until the next tick
    // Read by other threads.
    std::atomic<int> watcherCount_{0};
    std::atomic<std::uint64_t> served_{0}, turnedAway_{0}, closedOverQueue_{0}, blocks_{0};
    WorkerThread thread_; // last: it starts once everything else exists
};

} // namespace tankduel
