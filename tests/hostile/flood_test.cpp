// Hostile and broken clients against the whole window and listener at once.
// While two good clients play, a few hundred others send bad numbers,
// over-long lines, 20 MiB without an LF, random bytes, half lines and resets,
// hang, drip, cycle connections by the thousand and send faster than the
// server reads. The good clients' hits must stay exact and be painted while
// the flood goes on, each bad connection must end as it should and no other,
// memory must stay bounded, closing the window with everyone still connected
// must end every connection, and no client may ever receive a byte. How long
// any of it takes is printed, never judged: the only clock is the hang guard.
//
// TANKDUEL_SOAK_SECONDS=N runs the same mix for N seconds instead.

#include "src/window/Unit2.h"
#include "src/window/scene_view.h"
#include "tests/hostile/hostile_clients.h"
#include "tests/hostile/watchers.h"
#include "tests/support/hang_guard.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <netinet/in.h>

#if defined(__SANITIZE_ADDRESS__)
#define TANKDUEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TANKDUEL_ASAN 1
#endif
#endif

namespace tankduel::testing {
namespace {

constexpr std::size_t kMemoryBound = std::size_t(100) << 20; // over the idle baseline
// For the printed paint gaps only: a pause of the probe thread this long
// means the machine, not the window, stopped.
constexpr Millis kMachineStall{50};
// The mid-flood close comes once each side has had this many hits painted.
constexpr int kPaintedHitsBeforeClose = 200;

double mebibytes(double bytes) {
    return bytes / (1 << 20);
}

long long ms(Millis time) {
    return static_cast<long long>(time.count());
}

// Runs the UI thread's event loop until `ready` holds; false only when
// `giveUp` came first.
bool runUiUntil(const std::function<bool()>& ready, Clock::time_point giveUp = hangGuardFromNow()) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (ready() || Clock::now() >= giveUp)
            loop.quit();
    });
    check.start(10);
    if (!ready())
        loop.exec();
    return ready();
}

class HostileFloodTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        window = std::make_unique<TForm2>();
        window->TcpServer1.DefaultPort = 0;
        window->TcpServer1.OnConnectionEnd = [this](const ConnectionEnd& end) {
            std::lock_guard lock(endsLock);
            endedHits += end.counts.hits;
            ++endsOfKind[int(end.kind)];
        };
        fieldPaints = std::make_unique<PaintClock>(window->view().field);
        shownScores = std::make_unique<PaintedScores>(window->view().Label1, window->view().Label2);
        window->show();
        window->FormShow(window.get());
        listener = {window->TcpServer1.boundPort(AF_INET), window->TcpServer1.boundPort(AF_INET6)};
        // Fonts loaded, everything laid out: the field and both labels have painted.
        ASSERT_TRUE(runUiUntil([this] {
            return !fieldPaints->paints().empty() && shownScores->red() >= 0 && shownScores->blue() >= 0;
        })) << "hang guard: the window never painted";
    }

    // As at the end of the program: the window closes and its destruction
    // ends every connection.
    Millis closeWindow() {
        const auto start = Clock::now();
        window->close();
        window.reset();
        return std::chrono::duration_cast<Millis>(Clock::now() - start);
    }

    std::size_t connections() const { return window->TcpServer1.connectionCount(); }

    // Declared before the window, so they outlive it.
    std::mutex endsLock;
    std::int64_t endedHits = 0; // the hits of every connection that ended, as its end reported them
    int endsOfKind[int(EndKind::NoThread) + 1] = {}; // by EndKind
    std::unique_ptr<PaintClock> fieldPaints;
    std::unique_ptr<PaintedScores> shownScores;
    std::unique_ptr<TForm2> window;
    Listener listener;
};

TEST_F(HostileFloodTest, GoodHitsStayExactWhileHostileClientsFlood) {
    const FloodPlan plan = FloodPlan::fromEnvironment();
    const std::size_t baseline = residentBytes();
    RssSampler rss;
    StallProbe probe;
    Tally tally;

    HeldClients held(listener, plan, tally, [this] { return connections(); });
    GoodClient red(listener, Side::Red, plan, tally, shownScores->red());
    GoodClient blue(listener, Side::Blue, plan, tally, shownScores->blue());
    HostileWaves waves(listener, plan, tally);

    // A soak's own time comes on top of the hang guard.
    const Clock::time_point giveUp = kSanitized       ? Clock::time_point::max()
                                     : plan.endless() ? plan.until + kHangGuard
                                                      : hangGuardFromNow();
    const UiMoment loopStart = UiMoment::now();
    // Meanwhile each good client waits, now and then and after its last line,
    // until the window has painted its side's score with every hit sent so far.
    ASSERT_TRUE(runUiUntil([&] { return red.done() && blue.done() && waves.done(); }, giveUp))
        << "hang guard: clients still running (red " << red.done() << ", blue " << blue.done() << ", hostile "
        << waves.done() << " done; the labels last painted " << shownScores->red().load() << " and "
        << shownScores->blue().load() << "); so far:\n"
        << tally.firstSurprises(20);
    // Lines arrived all along: the good clients' until they ended, the fast
    // senders' all the time.
    const PaintGaps gaps = measurePaintGaps(fieldPaints->paints(), loopStart, std::max(red.lastLine(), blue.lastLine()),
                                            UiMoment::now(), probe, kMachineStall);

    // The server has let go of every connection that ended and kept the rest:
    // the held clients and the parked kept-open ones.
    const std::size_t parked = waves.parkedCount();
    EXPECT_TRUE(runUiUntil([&] { return connections() <= held.count() + parked; }))
        << "hang guard: the server still holds " << connections() << " connections, the clients "
        << held.count() + parked;
    EXPECT_EQ(connections(), held.count() + parked) << "the server closed connections its clients kept open";
    held.checkStillOpen();
    // The kept-open clients end their side only now; what they left half
    // sent (hits among it) must not count when they do.
    waves.endParked();
    EXPECT_TRUE(runUiUntil([&] { return connections() <= held.count(); }))
        << "hang guard: the server still holds " << connections() << " connections, the held clients " << held.count();
    EXPECT_EQ(connections(), held.count());

    // Every good hit counted, none of the forbidden ones, and painted.
    const int redHits = red.hitsSent() + tally.hostileRedHits;
    const int blueHits = blue.hitsSent() + tally.hostileBlueHits;
    EXPECT_EQ(window->scene().peek().red, redHits);
    EXPECT_EQ(window->scene().peek().blue, blueHits);
    const SceneSnapshot scene = window->scene().peek();
    EXPECT_EQ(scene.label1, redHits);
    EXPECT_EQ(scene.label2, blueHits);
    EXPECT_EQ(scene[Element::RedTank].x, 8.0f) << "a hostile line moved the red tank";
    EXPECT_EQ(scene[Element::RedTank].y, 128.0f) << "a hostile line moved the red tank";
    EXPECT_EQ(scene[Element::BlueTank].x, 280.0f) << "a hostile line moved the blue tank";
    EXPECT_EQ(scene[Element::BlueTank].y, 128.0f) << "a hostile line moved the blue tank";
    EXPECT_TRUE(runUiUntil([&] { return shownScores->red() == redHits && shownScores->blue() == blueHits; }))
        << "hang guard: the labels last painted " << shownScores->red().load() << " and " << shownScores->blue().load();
    EXPECT_EQ(window->view().Label1->text().toStdString(), std::to_string(redHits));
    EXPECT_EQ(window->view().Label2->text().toStdString(), std::to_string(blueHits));

    // Close while the held clients are connected and the senders still send;
    // each of them must see its connection closed.
    held.expectServerClose();
    const std::size_t heldAtClose = held.count();
    const Millis closeTime = closeWindow();
    held.checkClosedByServer();
    {
        // Every connection has ended by now, and each end carried the hits
        // its own lines scored.
        std::lock_guard lock(endsLock);
        EXPECT_EQ(endedHits, redHits + blueHits);
        EXPECT_EQ(endsOfKind[int(EndKind::HandlerFailed)], 0);
        EXPECT_GE(endsOfKind[int(EndKind::ServerClosing)], int(heldAtClose));
        EXPECT_GT(endsOfKind[int(EndKind::NumberFailed)], 0);
        EXPECT_GT(endsOfKind[int(EndKind::LineTooLong)], 0);
    }
    const std::size_t peak = rss.peak();
    const std::size_t grown = peak > baseline ? peak - baseline : 0;

    EXPECT_EQ(tally.surpriseCount(), 0) << tally.firstSurprises(20);
#ifndef TANKDUEL_ASAN
    EXPECT_LT(grown, kMemoryBound);
#endif

    std::printf(
        "[  figures ] connections %ld (held %zu, kept open till the end %zu, connect/close cycles %ld), "
        "lines %ld, bad inputs %ld, %.1f MiB sent\n",
        tally.connections.load() + tally.cycles.load(), heldAtClose, parked, tally.cycles.load(), tally.lines.load(),
        tally.badInputs.load(), mebibytes(double(tally.bytes.load())));
    std::printf(
        "[  figures ] hits red %d (%d of them from failing clients) blue %d (%d); memory peak %.1f MiB over "
        "an idle %.1f MiB; close %lld ms with %zu connected\n",
        redHits, tally.hostileRedHits.load(), blueHits, tally.hostileBlueHits.load(), mebibytes(double(grown)),
        mebibytes(double(baseline)), ms(closeTime), heldAtClose);
    std::printf(
        "[  figures ] painted scores seen at %d + %d checkpoints, longest wait at one %lld ms; %zu label "
        "paints; %zu field paints, longest gap %lld ms (waiting for a CPU %lld ms, probe stall %lld ms), "
        "longest charged to the window %lld ms\n",
        red.checkpoints(), blue.checkpoints(), ms(std::max(red.longestPaintWait(), blue.longestPaintWait())),
        shownScores->paints(), gaps.paints, ms(gaps.longest), ms(gaps.waitedForCpuInLongest),
        ms(gaps.probeStallInLongest), ms(gaps.longestCharged));
    RecordProperty("connections", std::to_string(tally.connections.load() + tally.cycles.load()));
    RecordProperty("lines", std::to_string(tally.lines.load()));
    RecordProperty("bad_inputs", std::to_string(tally.badInputs.load()));
    RecordProperty("memory_peak_over_baseline_bytes", std::to_string(grown));
    RecordProperty("close_ms", std::to_string(closeTime.count()));
    RecordProperty("longest_paint_gap_ms", std::to_string(gaps.longest.count()));
    RecordProperty("longest_checkpoint_wait_ms",
                   std::to_string(std::max(red.longestPaintWait(), blue.longestPaintWait()).count()));
}

// The program's own ending, in a child process, in the middle of the flood:
// closing the window ends the event loop, the window is deleted, every held
// client sees its connection closed, and the process exits with status 0.
[[noreturn]] void closeMidFloodAndExit() {
    QApplication::setQuitOnLastWindowClosed(true);
    FloodPlan plan;
    plan.goodRounds = plan.waves = plan.cycles = 0; // all of them until stopped
    auto* form = new TForm2;
    form->TcpServer1.DefaultPort = 0;
    PaintedScores shown(form->view().Label1, form->view().Label2);
    form->show();
    form->FormShow(form);
    const Listener listener{form->TcpServer1.boundPort(AF_INET), form->TcpServer1.boundPort(AF_INET6)};

    // A close that hangs, or clients that do not end after it, end the child
    // at the hang guard rather than at the test's timeout.
    std::mutex lock;
    std::condition_variable endSignal;
    bool ended = false;
    std::thread watchdog;
    if constexpr (!kSanitized)
        watchdog = std::thread([&] {
            std::unique_lock guard(lock);
            if (!endSignal.wait_for(guard, kHangGuard, [&] { return ended; })) {
                std::fprintf(stderr, "hang guard: the window did not close, or its clients did not end\n");
                std::_Exit(3);
            }
        });

    Tally tally;     // what the flood's clients saw is the other test's business
    Tally heldTally; // but each held client must see the close
    auto held =
        std::make_unique<HeldClients>(listener, plan, heldTally, [form] { return form->TcpServer1.connectionCount(); });
    auto red = std::make_unique<GoodClient>(listener, Side::Red, plan, tally, shown.red());
    auto blue = std::make_unique<GoodClient>(listener, Side::Blue, plan, tally, shown.blue());
    auto waves = std::make_unique<HostileWaves>(listener, plan, tally);

    // Close once the flood is under way: the held clients are connected (their
    // constructor saw to that), both sides have scored hits the window
    // painted, and hostile cases and connect/close cycles have begun.
    auto floodRunning = [&] {
        return shown.red() >= kPaintedHitsBeforeClose && shown.blue() >= kPaintedHitsBeforeClose &&
               tally.connections >= 2 + plan.runners && tally.cycles > 0;
    };
    Clock::time_point closeStart;
    QTimer startClose;
    QObject::connect(&startClose, &QTimer::timeout, form, [&] {
        if (!floodRunning())
            return;
        startClose.stop();
        held->expectServerClose();
        closeStart = Clock::now();
        form->close();
    });
    startClose.start(10);

    QApplication::exec();
    delete form;
    const auto closeTime = std::chrono::duration_cast<Millis>(Clock::now() - closeStart);
    const std::size_t heldAtClose = held->count();
    held->checkClosedByServer();

    // With the server gone every client ends at once.
    waves->stop();
    red->stop();
    blue->stop();
    waves.reset();
    red.reset();
    blue.reset();
    held.reset();
    {
        std::lock_guard guard(lock);
        ended = true;
    }
    endSignal.notify_all();
    if (watchdog.joinable())
        watchdog.join();
    std::printf(
        "[  figures ] mid-flood close %lld ms with %zu held clients connected, red %d and blue %d hits "
        "painted\n",
        ms(closeTime), heldAtClose, shown.red().load(), shown.blue().load());
    std::fflush(stdout);
    std::fprintf(stderr, "closed in %lld ms\n%s", ms(closeTime), heldTally.firstSurprises(20).c_str());
    std::exit(heldTally.surpriseCount() == 0 ? 0 : 2);
}

TEST(HostileCloseDeathTest, ClosingTheWindowMidFloodEndsEveryConnectionAndExitsZero) {
    EXPECT_EXIT(closeMidFloodAndExit(), ::testing::ExitedWithCode(0), "closed in [0-9]+ ms");
}

} // namespace
} // namespace tankduel::testing
