#pragma once
// Good, hostile and broken clients of the listener, each on threads of its
// own, over loopback.
//
// Every line a hostile client sends is ignored by the scene, or fails before
// it can move a tank, or is a hit that must never be applied (half lines,
// over-long lines, lines after a failing one), or a hit right before a failing
// line, which must count. So the scores come out exact only when the server
// gets all of it right. Whatever a client sees that the server should not
// have done (an early close, a missing close, any byte written back) goes into
// the Tally. No verdict here rests on a time: a client waits for the close or
// the paint it expects, bounded only by the hang guard.

#include "src/feed/element.h"
#include "tests/hostile/fast_sender.h"
#include "tests/hostile/watchers.h"
#include "tests/support/loopback_client.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tankduel::testing {

// Where the server listens: IPv4 always, IPv6 (v6 not 0) where the system
// has it. Clients alternate between the two by their number.
struct Listener {
    std::uint16_t v4 = 0;
    std::uint16_t v6 = 0;
    std::unique_ptr<LoopbackClient> connect(long number) const;
    std::unique_ptr<FastSender> connectFast(long number) const;
};

// How big and how long. Counts of 0 mean "until `until`".
struct FloodPlan {
    int goodRounds = 2500;      // hits per good client, one tank update each
    Millis goodPace{1};         // pause after each round
    int waves = 1;              // passes over the hostile cases
    int copiesPerCase = 5;      // connections per case in each wave
    int runners = 3;            // threads running the hostile cases
    int cycles = 3000;          // connect/close cycles
    int hangers = 60;           // connect and send nothing
    int halfLineHangers = 20;   // half a hit line, then nothing
    int fullLineHangers = 20;   // 16384 bytes of a hit line, then nothing
    int drips = 16;             // one byte every few ms, for the whole run
    int fastSenders = 2;        // lines as fast as the server takes them
    int checkpointRounds = 500; // a good client waits for its score to be painted after each this many
    int parkedMost = 128;       // kept-open clients parked at once (a default run parks 55)
    Clock::time_point until = Clock::time_point::max();

    // The default run, or, with TANKDUEL_SOAK_SECONDS set, the same mix
    // repeated for that many seconds.
    static FloodPlan fromEnvironment();
    bool endless() const { return until != Clock::time_point::max(); }
};

// Figures and surprises, shared by every client thread.
struct Tally {
    std::atomic<long> connections{0};
    std::atomic<long> lines{0};
    std::atomic<long> badInputs{0};
    std::atomic<long long> bytes{0};
    std::atomic<long> cycles{0};
    // Hits that hostile clients sent before failing, which must count.
    std::atomic<int> hostileRedHits{0};
    std::atomic<int> hostileBlueHits{0};

    void unexpected(const std::string& what);
    long surpriseCount() const;
    std::string firstSurprises(std::size_t most) const;

private:
    mutable std::mutex lock_;
    std::vector<std::string> surprises_;
    long count_ = 0;
};

enum class Ending {
    ServerCloses, // the server closes while the client is still there
    KeptOpen,     // open until the client ends its side, then the server closes; the
                  // client sends its bytes, then stays parked until the flood is over
    ClientResets, // the client resets; only the server's count shows the end
};

struct HostileCase {
    std::string name;
    std::string bytes;
    Ending ending;
    int repeat = 1;  // the bytes sent this many times in a row
    int dripMs = 0;  // above 0: one byte at a time, this many ms apart
    int redHits = 0; // hits among the bytes that must count
    int blueHits = 0;
};

std::vector<HostileCase> hostileCases();

// One player that plays by the rules: each round a shell line that hits the
// other tank and a tank update that leaves its own tank where it stands.
// Every `checkpointRounds` rounds, and after its last line, it waits until
// the window has painted its side's score (`paintedScore`) with at least every
// hit sent so far, while the others go on flooding.
class GoodClient {
public:
    GoodClient(const Listener& listener, Side side, const FloodPlan& plan, Tally& tally,
               const std::atomic<int>& paintedScore);
    ~GoodClient();

    void stop() { stop_ = true; }
    bool done() const { return done_; }
    // Valid once done(): hits sent, when the last line went, checkpoints
    // passed and the longest wait at one (a figure).
    int hitsSent() const { return hits_; }
    Clock::time_point lastLine() const { return last_; }
    int checkpoints() const { return checkpoints_; }
    Millis longestPaintWait() const { return longestPaintWait_; }

private:
    void run(Listener listener, Side side, FloodPlan plan, Tally& tally);
    // Waits for a paint of `score` or more; false when the hang guard ran out.
    bool waitForPaintedScore(int score);

    const std::atomic<int>& paintedScore_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    int hits_ = 0;
    Clock::time_point last_;
    int checkpoints_ = 0;
    Millis longestPaintWait_{0};
    std::thread thread_;
};

// The hostile cases on `runners` threads, and connect/close cycles on one more.
class HostileWaves {
public:
    HostileWaves(const Listener& listener, const FloodPlan& plan, Tally& tally);
    ~HostileWaves();

    void stop() { stop_ = true; }
    bool done() const { return finished_ == int(threads_.size()); }
    // Kept-open clients still parked: open, their bytes sent.
    std::size_t parkedCount() const;
    // Once done(): checks that each parked client is still open and was never
    // written to, then ends its side and waits for the server's close.
    void endParked();

private:
    struct Parked {
        std::string name;
        std::unique_ptr<LoopbackClient> client;
    };

    bool over(const FloodPlan& plan) const;
    void runCase(const Listener& listener, long number, const HostileCase& hostile);
    // Parks a kept-open client. With `parkedMost` parked already (only a long
    // run gets there) the one parked longest ends first.
    void park(Parked parked);
    void endKeptOpen(Parked& parked);

    Tally& tally_;
    const std::size_t parkedMost_;
    mutable std::mutex parkedLock_;
    std::deque<Parked> parked_;
    std::vector<HostileCase> cases_;
    std::atomic<long> nextJob_{0};
    std::atomic<bool> stop_{false};
    std::atomic<int> finished_{0};
    std::vector<std::thread> threads_;
};

// Connections that stay open for the whole run: idle ones, ones stopped in
// the middle of a line, ones that drip a byte every 3 ms and ones that send
// lines as fast as the server reads them.
class HeldClients {
public:
    // `serverConnections` counts the server's open connections: each client
    // waits until the one before it has been taken, so that the listen queue
    // of 15 never overflows into SYN retries of a second or more. All of them
    // are connected and taken when the constructor returns.
    HeldClients(const Listener& listener, const FloodPlan& plan, Tally& tally,
                const std::function<std::size_t()>& serverConnections);
    // Joins the senders: the server must have closed its side by then.
    ~HeldClients();

    std::size_t count() const;
    // Each one still open and never written to.
    void checkStillOpen();
    // From now on the server closing them is what should happen.
    void expectServerClose() { serverClosing_ = true; }
    // Stops the senders, then waits for each one to see the server's close.
    void checkClosedByServer();

private:
    void drip();
    void sendFast(FastSender& sender);
    void stopSenders();

    Tally& tally_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> serverClosing_{false};
    std::vector<std::unique_ptr<LoopbackClient>> idle_;
    std::vector<std::unique_ptr<LoopbackClient>> drips_;
    std::vector<std::unique_ptr<FastSender>> fast_;
    std::vector<std::thread> senders_;
};

} // namespace tankduel::testing
