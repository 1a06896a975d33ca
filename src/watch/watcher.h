#pragma once
// One connection of the watch stream: its socket, non-blocking, and the
// bytes queued for it that the system has not taken yet.
//
// Used by the stream's thread only. Nothing a watcher sends is kept: its
// bytes are read and thrown away, and its end of the stream ends it. A
// watcher whose host went away without a word is found by the system's
// keepalive probes and its timeout for unacknowledged data (watcher.cpp):
// its socket fails within about 30 s, idle match or not, and frees its place.

#include <cstddef>
#include <string>
#include <string_view>

namespace tankduel {

class Watcher {
public:
    // The most bytes a watcher may have waiting in its queue; past it, it is
    // too slow for the stream and is closed.
    static constexpr std::size_t kQueueLimitBytes = 64 * 1024;

    // Takes the accepted socket and makes it ready for the stream.
    explicit Watcher(int fd);
    ~Watcher(); // closes the socket
    Watcher(Watcher&& other) noexcept;
    Watcher& operator=(Watcher&& other) noexcept;
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    int fd() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    // Bytes queued and not yet taken by the system.
    std::size_t queued() const { return bytes_.size() - sent_; }
    bool waitingToSend() const { return queued() > 0; }

    enum class Queued { Yes, OverLimit, Failed };
    // Queues the block and sends what the system takes now. OverLimit or
    // Failed, with the watcher closed, when its queue would pass
    // kQueueLimitBytes or the connection failed.
    Queued send(std::string_view block);
    // Sends more of the queue (the socket became writable). False, closed,
    // when the connection failed.
    bool flush();
    // Reads and drops what the watcher sent. False, closed, once it has
    // closed its end or the connection failed.
    bool discardInput();
    void close();

private:
    int fd_ = -1;
    std::string bytes_;
    std::size_t sent_ = 0; // bytes_ before this are sent
};

} // namespace tankduel
