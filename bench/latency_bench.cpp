// How long a line takes to reach the screen, and what an idle server costs.
//
// The whole window and listener run in-process on Qt's offscreen platform.
// Two clients each send 60 shell lines a second, the angle of each line being
// its sequence number; whenever the playing field paints, every line of a
// side up to the angle it draws for that side's shell is on screen, and its
// latency is the paint's time minus the line's send time. Afterwards the
// process's CPU time over some seconds without traffic is printed.
//
//   build/bench/latency_bench [seconds]     (default 5)

#include "src/window/Unit2.h"
#include "src/window/field_overlay.h"
#include "src/window/scene_view.h"
#include "tests/support/loopback_client.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLinesPerSecond = 60;

// One side's client: the lines it sent and how many of them are on screen.
struct Sender {
    const char* prefix; // player and object digits, x and y
    tankduel::Element shell;
    std::mutex lock;
    std::vector<Clock::time_point> sent; // by sequence number
    std::size_t shown = 0;               // lines counted as on screen
};

void sendLines(Sender& sender, std::uint16_t port, int seconds) {
    tankduel::testing::LoopbackClient client(port);
    if (!client.connected()) {
        std::perror("connect");
        std::exit(1);
    }
    const auto start = Clock::now();
    for (int i = 1; i <= seconds * kLinesPerSecond; ++i) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(1'000'000LL * i / kLinesPerSecond));
        const std::string line = std::string(sender.prefix) + std::to_string(i) + "\n";
        {
            std::lock_guard hold(sender.lock);
            sender.sent.push_back(Clock::now());
        }
        client.send(line);
    }
}

class PaintWatch : public QObject {
public:
    PaintWatch(tankduel::FieldOverlay* field, Sender* senders) : field_(field), senders_(senders) {}
    std::vector<double> latenciesMs;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        ++paints;
        const auto now = Clock::now();
        for (int i = 0; i < 2; ++i) {
            Sender& sender = senders_[i];
            const tankduel::ElementState& shell = field_->drawn(sender.shell);
            if (!shell.visible)
                continue;
            std::lock_guard hold(sender.lock);
            const auto upTo = std::min(sender.sent.size(), static_cast<std::size_t>(shell.angle));
            for (; sender.shown < upTo; ++sender.shown)
                latenciesMs.push_back(
                    std::chrono::duration<double, std::milli>(now - sender.sent[sender.shown]).count());
        }
        return false;
    }

private:
    tankduel::FieldOverlay* field_;
    Sender* senders_;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runEventsFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TForm2 form;
    form.TcpServer1.DefaultPort = 0;
    form.show();
    form.FormShow(&form);
    const std::uint16_t port = form.TcpServer1.boundPort(AF_INET);

    Sender senders[2] = {{"11290 140;", tankduel::Element::RedShell, {}, {}, 0},
                         {"2120 140;", tankduel::Element::BlueShell, {}, {}, 0}};
    PaintWatch watch(form.view().field, senders);
    form.view().field->installEventFilter(&watch);

    std::thread red(sendLines, std::ref(senders[0]), port, seconds);
    std::thread blue(sendLines, std::ref(senders[1]), port, seconds);
    runEventsFor(seconds + 0.5);
    red.join();
    blue.join();
    runEventsFor(0.2);

    auto& l = watch.latenciesMs;
    std::sort(l.begin(), l.end());
    const std::size_t sent = senders[0].sent.size() + senders[1].sent.size();
    std::printf("lines sent %zu, seen painted %zu, field paints %d (%.1f per second)\n", sent, l.size(), watch.paints,
                watch.paints / (seconds + 0.7));
    if (!l.empty())
        std::printf("send to paint: median %.2f ms, 99th percentile %.2f ms, max %.2f ms\n", l[l.size() / 2],
                    l[std::min(l.size() - 1, l.size() * 99 / 100)], l.back());

    const int idleSeconds = 3;
    const double before = cpuSeconds();
    runEventsFor(idleSeconds);
    std::printf("CPU time with no traffic: %.1f ms over %d s\n", (cpuSeconds() - before) * 1000, idleSeconds);
    return 0;
}
