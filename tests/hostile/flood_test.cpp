// Hostile and broken clients against the whole window and listener at once.
// While two good clients play, a few hundred others send bad numbers,
// over-long lines, 20 MiB without an LF, random bytes, half lines and resets,
// hang, drip, cycle connections by the thousand and send faster than the
// server reads. The good clients' hits must stay exact and shown, each bad
// connection must end as it should and no other, memory must stay bounded,
// the window must keep painting and must close at once with everyone still
// connected, and no client may ever receive a byte.
//
// TANKDUEL_SOAK_SECONDS=N runs the same mix for N seconds instead.

#include "hostile_clients.h"
#include "watchers.h"
#include "window/Unit2.h"
#include "window/scene_view.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <functional>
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
constexpr Millis kPaintGapBound{100};
constexpr Millis kCloseBound{2000};
// A pause of the probe thread this long means the machine, not the window,
// stopped; a gap during one is not charged to the window.
constexpr Millis kMachineStall{50};

double mebibytes(double bytes) {
    return bytes / (1 << 20);
}

// Runs the UI thread's event loop until `ready` holds or `limit` has passed.
bool runUiUntil(const std::function<bool()>& ready, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (ready() || Clock::now() >= deadline)
            loop.quit();
    });
    check.start(10);
    if (!ready())
        loop.exec();
    return ready();
}

void runUiFor(Millis time) {
    runUiUntil([] { return false; }, time);
}

class HostileFloodTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        window = std::make_unique<TForm2>();
        window->TcpServer1.DefaultPort = 0;
        window->show();
        window->FormShow(window.get());
        listener = {window->TcpServer1.boundPort(AF_INET), window->TcpServer1.boundPort(AF_INET6)};
        runUiFor(Millis(200)); // the first paints, fonts loaded
    }

    // As at the end of the program: the window closes and its destruction
    // ends every connection.
    Millis closeWindow() {
        const auto start = Clock::now();
        window->close();
        window.reset();
        return std::chrono::duration_cast<Millis>(Clock::now() - start);
    }

    std::unique_ptr<TForm2> window;
    Listener listener;
};

TEST_F(HostileFloodTest, GoodHitsStayExactWhileHostileClientsFlood) {
    const FloodPlan plan = FloodPlan::fromEnvironment();
    const std::size_t baseline = residentBytes();
    RssSampler rss;
    StallProbe probe;
    PaintClock paintClock(window->view().field);
    Tally tally;

    HeldClients held(listener, plan, tally, [this] { return window->TcpServer1.connectionCount(); });
    GoodClient red(listener, GoodClient::Side::Red, plan, tally);
    GoodClient blue(listener, GoodClient::Side::Blue, plan, tally);
    HostileWaves waves(listener, plan, tally);

    const Clock::duration limit =
        plan.endless() ? Clock::duration(plan.until - Clock::now()) + std::chrono::seconds(60) : std::chrono::seconds(90);
    const UiMoment loopStart = UiMoment::now();
    ASSERT_TRUE(runUiUntil([&] { return red.done() && blue.done() && waves.done(); }, limit))
        << "clients still running; so far:\n" << tally.firstSurprises(20);
    // Lines arrived all along: the good clients' until they ended, the fast
    // senders' all the time.
    const PaintGaps gaps = measurePaintGaps(paintClock.paints(), loopStart, std::max(red.lastLine(), blue.lastLine()),
                                            UiMoment::now(), probe, kMachineStall);

    // Every good hit counted, none of the forbidden ones, and shown.
    const int redHits = red.hitsSent() + tally.hostileRedHits;
    const int blueHits = blue.hitsSent() + tally.hostileBlueHits;
    EXPECT_EQ(window->scene().edit().red(), redHits);
    EXPECT_EQ(window->scene().edit().blue(), blueHits);
    const SceneSnapshot scene = window->scene().peek();
    EXPECT_EQ(scene.label1, redHits);
    EXPECT_EQ(scene.label2, blueHits);
    EXPECT_EQ(scene[ElementId::Image1].x, 8.0f) << "a hostile line moved the red tank";
    EXPECT_EQ(scene[ElementId::Image1].y, 128.0f) << "a hostile line moved the red tank";
    EXPECT_EQ(scene[ElementId::Image2].x, 280.0f) << "a hostile line moved the blue tank";
    EXPECT_EQ(scene[ElementId::Image2].y, 128.0f) << "a hostile line moved the blue tank";
    const QString redShown = QString::number(redHits), blueShown = QString::number(blueHits);
    runUiUntil([&] { return window->view().Label1->text() == redShown && window->view().Label2->text() == blueShown; },
               std::chrono::seconds(2));
    EXPECT_EQ(window->view().Label1->text().toStdString(), redShown.toStdString());
    EXPECT_EQ(window->view().Label2->text().toStdString(), blueShown.toStdString());

    // The server has let go of every connection that ended, and kept the rest.
    const bool settled =
        runUiUntil([&] { return window->TcpServer1.connectionCount() == held.count(); }, std::chrono::seconds(10));
    EXPECT_TRUE(settled) << "the server holds " << window->TcpServer1.connectionCount()
                         << " connections, the clients " << held.count();
    held.checkStillOpen();

    // Close while the held clients are connected and the senders still send.
    held.expectServerClose();
    const std::size_t heldAtClose = held.count();
    const Millis closeTime = closeWindow();
    held.checkClosedByServer(std::chrono::seconds(5));
    const std::size_t peak = rss.peak();
    const std::size_t grown = peak > baseline ? peak - baseline : 0;

    EXPECT_EQ(tally.surpriseCount(), 0) << tally.firstSurprises(20);
    EXPECT_LE(closeTime.count(), kCloseBound.count()) << "closing with " << heldAtClose << " clients connected";
    EXPECT_LE(gaps.longestCharged.count(), kPaintGapBound.count())
        << "the window stopped painting while lines kept arriving";
#ifndef TANKDUEL_ASAN
    EXPECT_LT(grown, kMemoryBound);
#endif

    std::printf("[  figures ] connections %ld (held %zu, connect/close cycles %ld), lines %ld, bad inputs %ld, "
                "%.1f MiB sent\n",
                tally.connections.load() + tally.cycles.load(), heldAtClose, tally.cycles.load(), tally.lines.load(),
                tally.badInputs.load(), mebibytes(double(tally.bytes.load())));
    std::printf("[  figures ] hits red %d (%d of them from failing clients) blue %d (%d); memory peak %.1f MiB over an idle %.1f MiB; close %lld ms with %zu "
                "connected; %zu paints, longest gap %lld ms (waiting for a CPU %lld ms, probe stall %lld ms), longest "
                "charged to the window %lld ms\n",
                redHits, tally.hostileRedHits.load(), blueHits, tally.hostileBlueHits.load(), mebibytes(double(grown)), mebibytes(double(baseline)),
                static_cast<long long>(closeTime.count()), heldAtClose, gaps.paints,
                static_cast<long long>(gaps.longest.count()), static_cast<long long>(gaps.waitedForCpuInLongest.count()),
                static_cast<long long>(gaps.probeStallInLongest.count()),
                static_cast<long long>(gaps.longestCharged.count()));
    RecordProperty("connections", std::to_string(tally.connections.load() + tally.cycles.load()));
    RecordProperty("lines", std::to_string(tally.lines.load()));
    RecordProperty("bad_inputs", std::to_string(tally.badInputs.load()));
    RecordProperty("memory_peak_over_baseline_bytes", std::to_string(grown));
    RecordProperty("close_ms", std::to_string(closeTime.count()));
    RecordProperty("longest_paint_gap_ms", std::to_string(gaps.longest.count()));
}

// The program's own ending, in a child process, in the middle of the flood:
// closing the window ends the event loop, the window is deleted, and the
// process exits with status 0.
[[noreturn]] void closeMidFloodAndExit() {
    QApplication::setQuitOnLastWindowClosed(true);
    FloodPlan plan;
    plan.goodRounds = plan.waves = plan.cycles = 0;
    plan.until = Clock::now() + std::chrono::seconds(20);
    auto* form = new TForm2;
    form->TcpServer1.DefaultPort = 0;
    form->show();
    form->FormShow(form);
    const Listener listener{form->TcpServer1.boundPort(AF_INET), form->TcpServer1.boundPort(AF_INET6)};

    Tally tally; // what each client saw is the other test's business
    auto held = std::make_unique<HeldClients>(listener, plan, tally, [form] { return form->TcpServer1.connectionCount(); });
    auto red = std::make_unique<GoodClient>(listener, GoodClient::Side::Red, plan, tally);
    auto blue = std::make_unique<GoodClient>(listener, GoodClient::Side::Blue, plan, tally);
    auto waves = std::make_unique<HostileWaves>(listener, plan, tally);

    Clock::time_point closeStart;
    QTimer::singleShot(500, form, [&] {
        held->expectServerClose();
        closeStart = Clock::now();
        form->close();
    });
    // A close that hangs, or clients that do not end after it, end the child
    // at once rather than at the test's timeout.
    std::mutex lock;
    std::condition_variable endSignal;
    bool ended = false;
    std::thread watchdog([&] {
        std::unique_lock guard(lock);
        if (!endSignal.wait_for(guard, std::chrono::seconds(15), [&] { return ended; })) {
            std::fprintf(stderr, "the window did not close, or its clients did not end\n");
            std::_Exit(3);
        }
    });

    QApplication::exec();
    delete form;
    const auto closeTime = std::chrono::duration_cast<Millis>(Clock::now() - closeStart);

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
    watchdog.join();
    std::fprintf(stderr, "closed in %lld ms\n", static_cast<long long>(closeTime.count()));
    std::exit(closeTime <= kCloseBound ? 0 : 2);
}

TEST(HostileCloseDeathTest, ClosingTheWindowMidFloodExitsZeroWithinTwoSeconds) {
    EXPECT_EXIT(closeMidFloodAndExit(), ::testing::ExitedWithCode(0), "closed in [0-9]+ ms");
}

} // namespace
} // namespace tankduel::testing
