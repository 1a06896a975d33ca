#include "src/client/net/reconnect_policy.h"

namespace tankduel {

ReconnectPolicy::ReconnectPolicy(std::string host, std::uint16_t port, Link link, Voice voice)
    : host_(std::move(host)), port_(port), server_(host_ + ":" + std::to_string(port)), link_(link), voice_(voice) {
    if (voice_ == Voice::Window)
        status_ = named("Not connected yet: about to connect to " + server_);
}

std::string ReconnectPolicy::named(const std::string& text) const {
    if (link_ == Link::GamePort)
        return text;
    return (voice_ == Voice::Window ? "Watch stream: " : "watch: ") + text;
}

bool ReconnectPolicy::attemptStarted() {
    ++attempts_;
    if (voice_ == Voice::Terminal || attempts_ > 1)
        return false;
    return setStatus(named("Connecting to " + server_ + "..."));
}

bool ReconnectPolicy::connected() {
    connected_ = true;
    if (full_)
        return false;
    return setStatus(named((voice_ == Voice::Window ? "Connected to " : "connected to ") + server_));
}

bool ReconnectPolicy::streamStarted() {
    if (!full_)
        return false;
    full_ = false;
    return connected();
}

bool ReconnectPolicy::ended(const ConnectionFailure& failure) {
    std::string text = endedText(failure);
    connected_ = false;
    full_ = failure.reason == ConnectionFailure::Reason::Full;
    return setStatus(named(text));
}

std::string ReconnectPolicy::endedText(const ConnectionFailure& failure) const {
    if (voice_ == Voice::Terminal) {
        // An attempt's failure in the system's words, as the line modes say it.
        const std::string why = connected_ ? "not connected to " + server_ + ": " + reasonWords(failure)
                                           : attemptFailureText(host_, server_, failure);
        return why + "; trying again every second";
    }
    std::string text = "Not connected to " + server_ + ": " + reasonWords(failure);
    if (failure.reason == ConnectionFailure::Reason::Refused && hostIsHere_ && hostIsHere_()) {
        text += link_ == Link::GamePort
                    ? "; start tankduel-server on this computer"
                    : "; start tankduel-server with TANKDUEL_WATCH_PORT=" + std::to_string(port_) + " on this computer";
    }
    return text + ". Trying again every second.";
}

bool ReconnectPolicy::setStatus(std::string status) {
    if (status == status_)
        return false;
    status_ = std::move(status);
    return true;
}

} // namespace tankduel
