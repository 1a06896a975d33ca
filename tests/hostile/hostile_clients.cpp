#include "tests/hostile/hostile_clients.h"

#include "tests/support/hang_guard.h"

#include <algorithm>
#include <cstdlib>
#include <netinet/in.h>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tankduel::testing {

namespace {

// Client threads stand for other machines. On loopback they would take the
// server's CPU as their own, so they run at a low priority: the window and
// the connection workers compete for the processor only with each other.
void asRemoteClient() {
    setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), 10);
}

// Hits that must never be applied: they follow a failing or over-long line.
const std::string kForbiddenHits = "11290 140;0\n2120 140;0\n";

long lineCount(const std::string& bytes) {
    return long(std::count(bytes.begin(), bytes.end(), '\n'));
}

// A red shell line that hits blue, padded with zeros in its angle to `size`
// bytes: applied at all, it would score.
std::string paddedHit(std::size_t size) {
    std::string line = "11290 140;";
    line.resize(size, '0');
    return line;
}

// A line the scene ignores (player digit 3), `size` bytes long.
std::string paddedIgnored(std::size_t size, char fill = 'x') {
    std::string line = "3";
    line.resize(size, fill);
    return line;
}

// Seeded random bytes in lines of at most 4 KiB, none of which starts with a
// player digit, so that none can move or score anything.
std::string randomLines(unsigned seed, std::size_t size) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    std::size_t sinceLf = 0;
    for (std::size_t i = 0; i < size; ++i) {
        char c = char(byte(random));
        if (sinceLf == 4096)
            c = '\n';
        if (sinceLf == 0 && (c == '1' || c == '2'))
            c = '3';
        bytes += c;
        sinceLf = c == '\n' ? 0 : sinceLf + 1;
    }
    return bytes;
}

// What one fast sender sends again and again: many short lines and the two
// longest lines there may be, one of them all non-ASCII.
std::string fastChunk() {
    std::string chunk;
    for (int i = 0; i < 400; ++i)
        chunk += "35 5;5\n30+" + std::to_string(i) + " 1;1\n";
    chunk += paddedIgnored(16384, '\xe9') + "\n";
    chunk += paddedIgnored(16384) + "\n";
    return chunk;
}

} // namespace

std::unique_ptr<LoopbackClient> Listener::connect(long number) const {
    const bool overIpv6 = v6 != 0 && number % 2 == 1;
    return std::make_unique<LoopbackClient>(overIpv6 ? v6 : v4, overIpv6 ? AF_INET6 : AF_INET);
}

std::unique_ptr<FastSender> Listener::connectFast(long number) const {
    const bool overIpv6 = v6 != 0 && number % 2 == 1;
    return std::make_unique<FastSender>(overIpv6 ? v6 : v4, overIpv6 ? AF_INET6 : AF_INET);
}

FloodPlan FloodPlan::fromEnvironment() {
    FloodPlan plan;
    if (const char* soak = std::getenv("TANKDUEL_SOAK_SECONDS")) {
        const int seconds = std::atoi(soak);
        if (seconds > 0) {
            plan.until = Clock::now() + std::chrono::seconds(seconds);
            plan.goodRounds = 0;
            plan.waves = 0;
            plan.cycles = 0;
        }
    }
    return plan;
}

void Tally::unexpected(const std::string& what) {
    std::lock_guard lock(lock_);
    ++count_;
    if (surprises_.size() < 1000)
        surprises_.push_back(what);
}

long Tally::surpriseCount() const {
    std::lock_guard lock(lock_);
    return count_;
}

std::string Tally::firstSurprises(std::size_t most) const {
    std::lock_guard lock(lock_);
    std::string text;
    for (std::size_t i = 0; i < surprises_.size() && i < most; ++i)
        text += "  " + surprises_[i] + "\n";
    return text;
}

std::vector<HostileCase> hostileCases() {
    std::vector<HostileCase> cases;
    auto closes = [&](const std::string& name, const std::string& bytes) {
        cases.push_back({name, bytes + "\n" + kForbiddenHits, Ending::ServerCloses});
    };
    auto keptOpen = [&](const std::string& name, const std::string& bytes) {
        cases.push_back({name, bytes, Ending::KeptOpen});
    };

    // Tank lines whose x does not read: the tank must not move.
    for (std::string line : {"10", "20", "20abc 1;1", "10+250;140 90", "10 250 140;90", "20\t5 1;1", "105\t 1;1",
                             "200x1A 1;1", "10INF 1;1", "20NAN 1;1", "101e5e 1;1", "10++1 1;1", "20- 5 1;1",
                             "101,5 2;0", "101.2.3 1;1", "10\xff 1;1", "10\r5 1;1"})
        closes("tank line with a bad number: " + line, line);
    // Shell lines that fail later: they move their marker but score nothing.
    // However the reader takes an x far beyond any float, the bad y ends it.
    for (std::string line : {"21", "11290 abc;0", "11290 140;90;5", "2120 140;1e5e", "11290 140;\t0", "111e5000 abc;0"})
        closes("shell line with a bad number: " + line, line);
    closes("shell line with a 5000-digit x and a bad y", "21" + std::string(5000, '9') + " abc;0");
    // Tank lines that fail after storing the place where the tank stands.
    for (std::string line : {"10+8 1,5;0", "20280 abc;0", "10+8 128;9e9e", "20280 128;90;5"})
        closes("tank line failing after its x: " + line, line);
    // What came before a failing line in the same send stays applied.
    cases.push_back({"hits, then a bad number in the same send",
                     "11290 140;0\n2120 140;0\n20abc 1;1\n" + kForbiddenHits, Ending::ServerCloses, 1, 0, 1, 1});
    closes("bad number after ignored lines", "35 5;5\n\n3\n20abc 1;1");
    cases.push_back(
        {"bad number, one byte every 3 ms", "35 5;5\n20abc 1;1\n" + kForbiddenHits, Ending::ServerCloses, 1, 3});

    // The line limit of 16384 bytes before the LF.
    closes("16385 bytes before the LF", paddedHit(16385));
    closes("16384 bytes and a CR before the LF", paddedHit(16384) + "\r");
    cases.push_back({"a hit, then an over-long line in the same send",
                     "2120 140;0\n" + paddedHit(20000) + "\n" + kForbiddenHits, Ending::ServerCloses, 1, 0, 0, 1});
    cases.push_back({"16385 bytes and no LF", paddedHit(16385), Ending::ServerCloses});
    cases.push_back({"20 MiB and no LF", std::string(64 * 1024, 'x'), Ending::ServerCloses, 320});
    keptOpen("16384 bytes before the LF", paddedIgnored(16384) + "\n");
    keptOpen("16383 bytes, then CR LF", paddedIgnored(16383) + "\r\n");
    keptOpen("16384 bytes and no LF, then the client closes", paddedHit(16384));

    // Garbage that never fails: ignored lines, or bytes that never become one.
    for (unsigned seed = 1; seed <= 4; ++seed)
        keptOpen("random bytes, seed " + std::to_string(seed), randomLines(seed, 32 * 1024));
    keptOpen("NUL, CR and bytes above 0x7F", std::string("\0\0\n\r\r\r\n\xff\xfe\n3\x80 1;1\n", 18));
    keptOpen("half a hit line, then the client closes", "2120 140;0");
    keptOpen("a hit line ended by CR alone, then the client closes", "11290 140;0\r");
    cases.push_back({"an ignored line, one byte every 3 ms", "3 slowly\n", Ending::KeptOpen, 1, 3});

    cases.push_back({"half a hit line, then a reset", "11290 14", Ending::ClientResets});
    cases.push_back({"a line and a half, then a reset", "35 5;5\n2120 140", Ending::ClientResets});
    return cases;
}

GoodClient::GoodClient(const Listener& listener, Side side, const FloodPlan& plan, Tally& tally,
                       const std::atomic<int>& paintedScore)
    : paintedScore_(paintedScore) {
    thread_ = std::thread([this, listener, side, plan, &tally] {
        asRemoteClient();
        run(listener, side, plan, tally);
    });
}

GoodClient::~GoodClient() {
    stop_ = true;
    thread_.join();
}

void GoodClient::run(Listener listener, Side side, FloodPlan plan, Tally& tally) {
    const char* name = side == Side::Red ? "red good client" : "blue good client";
    // Red shells land inside blue's box at (280, 128), blue's inside red's at (8, 128).
    const std::vector<std::string> shells =
        side == Side::Red ? std::vector<std::string>{"11290 140;0\n", "11281 129;45\n", "11309.5 157.5;-30\n"}
                          : std::vector<std::string>{"2120 140;0\n", "219 129;90\n", "2137.9 157.9;370\n"};
    const std::vector<std::string> tanks = side == Side::Red
                                               ? std::vector<std::string>{"10+8 128;90\n", "108 128;0\n"}
                                               : std::vector<std::string>{"20280 128;180\n", "20280 128;-90\n"};
    // Red over IPv4, blue over IPv6 where there is one.
    const auto connection = listener.connect(side == Side::Red ? 0 : 1);
    LoopbackClient& client = *connection;
    tally.connections++;
    last_ = Clock::now();
    try {
        if (!client.connected())
            throw std::runtime_error("could not connect");
        // Failing clients' hits on this side count too, once their sender
        // has seen them go.
        const std::atomic<int>& othersHits = side == Side::Red ? tally.hostileRedHits : tally.hostileBlueHits;
        auto checkpoint = [&] {
            const int score = hits_ + othersHits;
            if (!waitForPaintedScore(score))
                tally.unexpected(std::string(name) + ": the window never painted a score of " + std::to_string(score) +
                                 " while the others flooded");
        };
        for (int round = 0; !stop_; ++round) {
            if (plan.goodRounds > 0 ? round >= plan.goodRounds : Clock::now() >= plan.until)
                break;
            client.send(shells[round % shells.size()]);
            ++hits_;
            client.send(tanks[round % tanks.size()]);
            tally.lines += 2;
            last_ = Clock::now();
            if (plan.checkpointRounds > 0 && hits_ % plan.checkpointRounds == 0)
                checkpoint();
            std::this_thread::sleep_for(plan.goodPace);
        }
        checkpoint();
        // Nothing the others did may have closed this one.
        if (!client.openNow())
            tally.unexpected(std::string(name) + ": closed by the server before it ended");
        client.shutdownWrite();
        if (!client.waitForServerClose())
            tally.unexpected(std::string(name) + ": not closed by the server after its end");
    } catch (const std::exception& failure) {
        tally.unexpected(std::string(name) + ": " + failure.what());
    }
    if (client.sentByServer() != 0)
        tally.unexpected(std::string(name) + ": the server sent " + std::to_string(client.sentByServer()) + " bytes");
    done_ = true;
}

bool GoodClient::waitForPaintedScore(int score) {
    const auto start = Clock::now();
    const bool painted = waitUntil([&] { return stop_ || paintedScore_ >= score; });
    if (stop_)
        return true; // the window is going away
    ++checkpoints_;
    longestPaintWait_ = std::max(longestPaintWait_, std::chrono::duration_cast<Millis>(Clock::now() - start));
    return painted;
}

void HostileWaves::runCase(const Listener& listener, long number, const HostileCase& hostile) {
    auto connection = listener.connect(number);
    LoopbackClient& client = *connection;
    if (!client.connected()) {
        tally_.unexpected(hostile.name + ": could not connect");
        return;
    }
    tally_.connections++;
    tally_.badInputs++;
    bool sendFailed = false;
    try {
        for (int i = 0; i < hostile.repeat; ++i) {
            if (hostile.dripMs > 0) {
                for (char c : hostile.bytes) {
                    client.send(std::string_view(&c, 1));
                    std::this_thread::sleep_for(Millis(hostile.dripMs));
                }
            } else {
                client.send(hostile.bytes);
            }
            tally_.bytes += long(hostile.bytes.size());
            tally_.lines += lineCount(hostile.bytes);
        }
        tally_.hostileRedHits += hostile.redHits;
        tally_.hostileBlueHits += hostile.blueHits;
    } catch (const std::exception&) {
        sendFailed = true; // the server closed while we were sending
    }

    switch (hostile.ending) {
    case Ending::ServerCloses:
        if (!client.waitForServerClose())
            tally_.unexpected(hostile.name + ": not closed by the server");
        break;
    case Ending::KeptOpen:
        if (sendFailed || !client.openNow()) {
            tally_.unexpected(hostile.name + ": closed by the server");
            break;
        }
        // Whether the server lets it be is seen once the flood is over.
        park({hostile.name, std::move(connection)});
        return;
    case Ending::ClientResets:
        if (sendFailed)
            tally_.unexpected(hostile.name + ": closed by the server");
        client.reset();
        break;
    }
    if (client.sentByServer() != 0)
        tally_.unexpected(hostile.name + ": the server sent " + std::to_string(client.sentByServer()) + " bytes");
}

namespace {

// Connect and go at once: by reset, by close, or by close after one byte.
// A close waits for the server's close in turn, which paces the cycles to
// what the server accepts: the listen queue holds 15, and connecting faster
// than that would only measure the client's SYN retries.
void cycleConnections(const Listener& listener, const FloodPlan& plan, Tally& tally, const std::atomic<bool>& stop) {
    for (long i = 0; !stop; ++i) {
        if (plan.cycles > 0 ? i >= plan.cycles : Clock::now() >= plan.until)
            break;
        const auto connection = listener.connect(i / 3);
        LoopbackClient& client = *connection;
        if (!client.connected()) {
            tally.unexpected("connect/close cycle " + std::to_string(i) + ": could not connect");
            return;
        }
        tally.cycles++;
        if (i % 3 == 0) {
            client.reset();
            continue;
        }
        try {
            if (i % 3 == 1)
                client.send("1");
        } catch (const std::exception&) {
            tally.unexpected("connect/close cycle " + std::to_string(i) + ": closed by the server");
            continue;
        }
        client.shutdownWrite();
        if (!client.waitForServerClose())
            tally.unexpected("connect/close cycle " + std::to_string(i) + ": not closed by the server");
        if (client.sentByServer() != 0)
            tally.unexpected("connect/close cycle " + std::to_string(i) + ": the server sent bytes");
        // A long run keeps to about 500 a second, well within what closed
        // connections waiting out TIME_WAIT leave of the local ports.
        if (plan.cycles == 0)
            std::this_thread::sleep_for(Millis(2));
    }
}

} // namespace

HostileWaves::HostileWaves(const Listener& listener, const FloodPlan& plan, Tally& tally)
    : tally_(tally), parkedMost_(std::size_t(std::max(plan.parkedMost, 1))), cases_(hostileCases()) {
    for (int i = 0; i < plan.runners; ++i)
        threads_.emplace_back([this, listener, plan] {
            asRemoteClient();
            while (!over(plan)) {
                const long job = nextJob_++;
                if (plan.waves > 0 && job >= long(cases_.size()) * plan.copiesPerCase * plan.waves)
                    break;
                // Each case goes over both IP versions in turn.
                runCase(listener, job / long(cases_.size()), cases_[std::size_t(job) % cases_.size()]);
            }
            finished_++;
        });
    threads_.emplace_back([this, listener, plan, &tally] {
        asRemoteClient();
        cycleConnections(listener, plan, tally, stop_);
        finished_++;
    });
}

HostileWaves::~HostileWaves() {
    stop_ = true;
    for (auto& thread : threads_)
        thread.join();
}

bool HostileWaves::over(const FloodPlan& plan) const {
    return stop_ || (plan.waves == 0 && Clock::now() >= plan.until);
}

std::size_t HostileWaves::parkedCount() const {
    std::lock_guard lock(parkedLock_);
    return parked_.size();
}

void HostileWaves::park(Parked parked) {
    std::optional<Parked> oldest;
    {
        std::lock_guard lock(parkedLock_);
        if (parked_.size() >= parkedMost_) {
            oldest = std::move(parked_.front());
            parked_.pop_front();
        }
        parked_.push_back(std::move(parked));
    }
    // The server has served many connections since this one's last byte.
    if (oldest)
        endKeptOpen(*oldest);
}

void HostileWaves::endParked() {
    std::deque<Parked> parked;
    {
        std::lock_guard lock(parkedLock_);
        parked.swap(parked_);
    }
    for (Parked& one : parked)
        endKeptOpen(one);
}

void HostileWaves::endKeptOpen(Parked& parked) {
    LoopbackClient& client = *parked.client;
    if (!client.openNow())
        tally_.unexpected(parked.name + ": closed by the server, or written to, before the client ended");
    client.shutdownWrite();
    if (!client.waitForServerClose())
        tally_.unexpected(parked.name + ": not closed by the server after the client's end");
    if (client.sentByServer() != 0)
        tally_.unexpected(parked.name + ": the server sent " + std::to_string(client.sentByServer()) + " bytes");
}

HeldClients::HeldClients(const Listener& listener, const FloodPlan& plan, Tally& tally,
                         const std::function<std::size_t()>& serverConnections)
    : tally_(tally) {
    const std::size_t before = serverConnections();
    std::size_t connected = 0;
    // Each waits until the server has taken the one before.
    auto taken = [&] {
        tally.connections++;
        ++connected;
        if (!waitUntil([&] { return serverConnections() >= before + connected; }, std::chrono::microseconds(200)))
            tally.unexpected("held client: not taken by the server");
    };
    auto connect = [&](std::vector<std::unique_ptr<LoopbackClient>>& into, int count, const std::string& bytes) {
        for (int i = 0; i < count; ++i) {
            auto client = listener.connect(long(connected));
            if (!client->connected()) {
                tally.unexpected("held client: could not connect");
                continue;
            }
            taken();
            if (!bytes.empty()) {
                client->send(bytes);
                tally.bytes += long(bytes.size());
                tally.badInputs++;
            }
            into.push_back(std::move(client));
        }
    };
    connect(idle_, plan.hangers, "");
    connect(idle_, plan.halfLineHangers, "11290 140;");
    connect(idle_, plan.fullLineHangers, paddedHit(16384));
    connect(drips_, plan.drips, "");
    for (int i = 0; i < plan.fastSenders; ++i) {
        auto sender = listener.connectFast(long(connected));
        if (!sender->connected()) {
            tally.unexpected("fast sender: could not connect");
            continue;
        }
        taken();
        fast_.push_back(std::move(sender));
    }
    if (!drips_.empty())
        senders_.emplace_back([this] {
            asRemoteClient();
            drip();
        });
    for (auto& sender : fast_)
        senders_.emplace_back([this, &sender] {
            asRemoteClient();
            sendFast(*sender);
        });
}

HeldClients::~HeldClients() {
    stopSenders();
}

std::size_t HeldClients::count() const {
    return idle_.size() + drips_.size() + fast_.size();
}

void HeldClients::drip() {
    const std::string line = "35 5;5\n";
    std::vector<bool> ended(drips_.size(), false);
    for (std::size_t tick = 0; !stop_; ++tick) {
        bool anyOpen = false;
        for (std::size_t i = 0; i < drips_.size(); ++i) {
            if (ended[i])
                continue;
            try {
                drips_[i]->send(std::string_view(&line[tick % line.size()], 1));
                tally_.bytes++;
                anyOpen = true;
            } catch (const std::exception&) {
                ended[i] = true;
                if (!serverClosing_)
                    tally_.unexpected("dripping client: closed by the server");
            }
        }
        if (tick % line.size() == line.size() - 1)
            tally_.lines += long(std::count(ended.begin(), ended.end(), false));
        if (!anyOpen)
            return;
        std::this_thread::sleep_for(Millis(3));
    }
}

void HeldClients::sendFast(FastSender& sender) {
    const std::string chunk = fastChunk();
    const long lines = lineCount(chunk);
    for (;;) {
        switch (sender.send(chunk, stop_)) {
        case FastSender::Result::Sent:
            tally_.bytes += long(chunk.size());
            tally_.lines += lines;
            break;
        case FastSender::Result::ServerClosed:
            if (!serverClosing_)
                tally_.unexpected("fast sender: closed by the server");
            return;
        case FastSender::Result::Stopped:
            return;
        }
    }
}

void HeldClients::stopSenders() {
    stop_ = true;
    for (auto& thread : senders_)
        thread.join();
    senders_.clear();
}

void HeldClients::checkStillOpen() {
    // The senders see a close themselves.
    for (auto* group : {&idle_, &drips_})
        for (auto& client : *group)
            if (!client->openNow())
                tally_.unexpected("held client: closed by the server or written to while the window was open");
}

void HeldClients::checkClosedByServer() {
    stopSenders();
    auto check = [&](bool closed, std::size_t sent) {
        if (!closed)
            tally_.unexpected("held client: not closed by the server when the window closed");
        if (sent != 0)
            tally_.unexpected("held client: the server sent " + std::to_string(sent) + " bytes");
    };
    for (auto* group : {&idle_, &drips_})
        for (auto& client : *group)
            check(client->waitForServerClose(), client->sentByServer());
    for (auto& sender : fast_)
        check(sender->waitForServerClose(), sender->sentByServer());
}

} // namespace tankduel::testing
