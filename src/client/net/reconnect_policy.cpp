/*
 * Keeps the status line of a connection that reconnects by itself. Each event method updates the
 * attempt count and the flags, builds the line in the window's or the terminal's voice, and
 * reports through setStatus whether the line changed, so callers print only changes. Events come
 * as attemptStarted, then connected or ended; after connected come streamStarted and at last
 * ended. full_ carries a Full ending over to the next connection.
 */
#include "src/client/net/reconnect_policy.h"

#include "src/client/words/translate.h"

namespace tankduel {

ReconnectPolicy::ReconnectPolicy(std::string host, std::uint16_t port, Link link, Voice voice)
    : host_(std::move(host)), port_(port), server_(host_ + ":" + std::to_string(port)), link_(link), voice_(voice) {
    // Only the window voice starts with a status; the terminal's stays empty until its first
    // change.
    if (voice_ == Voice::Window)
        status_ = named(withArgs(trText("Connection", "Not connected yet: about to connect to %1"), {server_}));
}

std::string ReconnectPolicy::named(const std::string& text) const {
    if (link_ == Link::GamePort)
        return text;
    return voice_ == Voice::Window ? withArgs(trText("Connection", "Watch stream: %1"), {text}) : "watch: " + text;
}

bool ReconnectPolicy::attemptStarted() {
    ++attempts_;
    // The terminal never says it is connecting, and the window says so only on the first attempt;
    // later attempts leave the last failure in view.
    if (voice_ == Voice::Terminal || attempts_ > 1)
        return false;
    return setStatus(named(withArgs(trText("Connection", "Connecting to %1..."), {server_})));
}

bool ReconnectPolicy::connected() {
    connected_ = true;
    // While full_ is set, a new connection keeps the "all places taken" line, since each accepted
    // attempt is closed again by a full stream.
    if (full_)
        return false;
    return setStatus(named(withArgs(voice_ == Voice::Window ? trText("Connection", "Connected to %1")
                                                            : trText("Connection", "connected to %1"),
                                    {server_})));
}

bool ReconnectPolicy::streamStarted() {
    // Only the first block after a Full ending reaches connected(); otherwise this reports no
    // change.
    if (!full_)
        return false;
    full_ = false;
    return connected();
}

bool ReconnectPolicy::ended(const ConnectionFailure& failure) {
    // The text is built before connected_ is cleared, because endedText uses it to tell a dropped
    // connection from a failed attempt.
    std::string text = endedText(failure);
    connected_ = false;
    full_ = failure.reason == ConnectionFailure::Reason::Full;
    return setStatus(named(text));
}

std::string ReconnectPolicy::endedText(const ConnectionFailure& failure) const {
    if (voice_ == Voice::Terminal) {
        // An attempt's failure in the system's words, as the line modes say it.
        const std::string why =
            connected_ ? withArgs(trText("Connection", "not connected to %1: %2"), {server_, reasonWords(failure)})
                       : attemptFailureText(host_, server_, failure);
        return withArgs(trText("Connection", "%1; trying again every second"), {why});
    }
    std::string text = withArgs(trText("Connection", "Not connected to %1: %2"), {server_, reasonWords(failure)});
    // The hint comes only on a refusal, and only when a hostIsHere function was set and returns
    // true.
    if (failure.reason == ConnectionFailure::Reason::Refused && hostIsHere_ && hostIsHere_()) {
        text = link_ == Link::GamePort
                   ? withArgs(trText("Connection", "%1; start tankduel-server on this computer"), {text})
                   : withArgs(
                         trText("Connection", "%1; start tankduel-server with TANKDUEL_WATCH_PORT=%2 on this computer"),
                         {text, std::to_string(port_)});
    }
    return withArgs(trText("Connection", "%1. Trying again every second."), {text});
}

bool ReconnectPolicy::setStatus(std::string status) {
    // An unchanged line returns false, so the same failure on each retry is printed once.
    if (status == status_)
        return false;
    status_ = std::move(status);
    return true;
}

} // namespace tankduel
