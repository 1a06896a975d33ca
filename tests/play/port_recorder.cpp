/*
 * Records each line the server's workers read, under one mutex, grouped by the connection that
 * sent it; the accessors take the same lock, so a test can poll them while lines arrive.
 */
#include "tests/play/port_recorder.h"

namespace tankduel::testing {

PortRecorder::PortRecorder(std::uint16_t port) {
    server_.DefaultPort = port;
    server_.OnExecute = [this](ConnectionContext& context) {
        std::string line(context.lineReader().readLn());
        std::lock_guard lock(mutex_);
        // A context gets the next index only on its first line; later lines from the same context
        // find its existing entry.
        const auto [at, first] = connectionIndex_.try_emplace(&context, byConnection_.size());
        if (first)
            byConnection_.emplace_back();
        byConnection_[at->second].push_back(std::move(line));
        ++lineCount_;
    };
    server_.setActive(true);
}

std::vector<std::vector<std::string>> PortRecorder::byConnection() const {
    std::lock_guard lock(mutex_);
    return byConnection_;
}

std::size_t PortRecorder::lineCount() const {
    std::lock_guard lock(mutex_);
    return lineCount_;
}

} // namespace tankduel::testing
