/*
 * Wraps FileBytes so that every byte the reader receives is also kept in pending_, lets replay
 * take whole lines from its front, and adds a final LF when the input ends without one.
 */
#include "src/client/modes/replay_input.h"

#include <cstring>

namespace tankduel {

ByteSource::Receive ReplayInput::receive(char* into, std::size_t room, bool wait, std::size_t& received) {
    Receive result = file_.receive(into, room, wait, received);
    // On the first Closed after a byte other than LF, one LF is delivered as data; last_ is then
    // LF, so the next call reports Closed.
    if (result == Receive::Closed && last_ != '\n' && room > 0) {
        into[0] = '\n';
        received = 1;
        result = Receive::Data;
    }
    if (result == Receive::Data) {
        pending_.append(into, received);
        last_ = into[received - 1];
    }
    return result;
}

std::string_view ReplayInput::nextLine() const {
    const std::string_view rest = pending();
    const std::size_t lf = rest.find('\n');
    return lf == std::string_view::npos ? std::string_view() : rest.substr(0, lf + 1);
}

void ReplayInput::take(std::size_t count) {
    first_ += count;
    // Taken bytes go once they are half the string: copying stays linear.
    if (first_ == pending_.size() || first_ > pending_.size() / 2) {
        pending_.erase(0, first_);
        first_ = 0;
    }
}

bool ReplayInput::readMore() {
    char chunk[64 * 1024];
    std::size_t received = 0;
    return receive(chunk, sizeof chunk, true, received) == Receive::Data;
}

} // namespace tankduel
