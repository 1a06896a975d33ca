#pragma once
// The one policy of the connections that come back by themselves (play's to
// the game port, the watch stream's of watch and play, and watch --print's):
// an attempt at once, each given at most kConnectTimeout, another kRetry after
// one fails or a connection ends, for as long as the client runs; a
// connection that cannot be made is a state, said in the status, never an
// error. The socket side (Qt's in the windows, POSIX in watch --print) tells
// the policy what happened and shows its status; it keeps no words or rules
// of its own.
//
// The status in one of two voices, each line written once per change, not
// per attempt: the windows' ("Connected to HOST:PORT", "Not connected to
// HOST:PORT: refused; start tankduel-server on this computer. Trying again
// every second.") and the terminal's of watch --print ("connected to
// HOST:PORT", "cannot connect to HOST:PORT: Connection refused; trying again
// every second"). No Qt and no clock; one thread at a time.

#include "src/client/net/connection_failure.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace tankduel {

class ReconnectPolicy {
public:
    static constexpr std::chrono::milliseconds kRetry{1000};
    // A server that neither answers nor refuses (a lost packet, a dropping
    // firewall) would otherwise hold an attempt for the system's two minutes.
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};

    // What the connection is to: the server's game port, or its watch
    // stream (which the status names, and whose hint names the variable).
    enum class Link { GamePort, WatchStream };
    enum class Voice { Window, Terminal };

    ReconnectPolicy(std::string host, std::uint16_t port, Link link, Voice voice);

    // Whether the host is this computer, asked on each refusal: there the
    // usual cause is a server not started yet, and the window's status says
    // how to start it. Without it, no refusal gets the hint.
    void setHostIsHere(std::function<bool()> hostIsHere) { hostIsHere_ = std::move(hostIsHere); }

    // What happened; each is true when status() changed. An attempt keeps the
    // reason of the last failure in view until it succeeds.
    bool attemptStarted();
    // After a stream that said every place was taken, a connection keeps
    // saying so until its stream starts: each attempt is accepted, and a
    // full stream then closes it.
    bool connected();
    // The first block of the connection's stream arrived.
    bool streamStarted();
    // The attempt failed, or the connection ended; the next attempt is due
    // kRetry later.
    bool ended(const ConnectionFailure& failure);

    const std::string& host() const { return host_; }
    std::uint16_t port() const { return port_; }
    const std::string& status() const { return status_; }
    // Attempts begun so far, the first included.
    int attempts() const { return attempts_; }
    bool isConnected() const { return connected_; }

private:
    std::string named(const std::string& text) const;
    std::string endedText(const ConnectionFailure& failure) const;
    bool setStatus(std::string status);

    std::string host_;
    std::uint16_t port_;
    std::string server_; // "host:port"
    Link link_;
    Voice voice_;
    std::function<bool()> hostIsHere_;
    std::string status_;
    int attempts_ = 0;
    bool connected_ = false;
    bool full_ = false; // the last connection ended with every place taken
};

} // namespace tankduel
