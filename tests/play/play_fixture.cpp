/*
 * Helpers for the play window tests: open builds a window aimed at the listener, waits until it is
 * active and its greeting has arrived, and keeps that greeting. The key helpers send Qt key events
 * straight to the window, and tick steps the game and returns the new lines. received keeps the
 * listener's lines and the window's count in step through two counters: taken_ is how many
 * listener lines were already returned, and sentBefore_ carries the lines of windows that open
 * replaced.
 */
#include "tests/play/play_fixture.h"

#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tankduel::testing {

// Accepts only a side digit 1 or 2, an object digit 0 or 1, then "x y;angle" with nothing after.
// The trailing %c makes sscanf return 4 on any extra character, so "108 128;0" passes and "108
// 128;0x" fails with a red tank at the origin returned.
PositionReport readReport(const std::string& line) {
    int x = 0, y = 0, angle = 0;
    char tail = 0;
    if (line.size() < 2 || (line[0] != '1' && line[0] != '2') || (line[1] != '0' && line[1] != '1') ||
        std::sscanf(line.c_str() + 2, "%d %d;%d%c", &x, &y, &angle, &tail) != 3) {
        ADD_FAILURE() << "not a whole-number position line: '" << line << "'";
        return {Side::Red, GameObject::Tank, 0, 0, 0};
    }
    const PositionReport report{Side(line[0] - '0'), GameObject(line[1] - '0'), double(x), double(y), double(angle)};
    // formatReport's text ends in a newline, hence the added '\n'.
    EXPECT_EQ(formatReport(report, u'.'), line + '\n') << "not as formatReport writes it";
    return report;
}

void PlayFixture::open(Seat seat, KeyReading reading, const std::function<void(PlayWindow&)>& setUp) {
    // The old window's lines are drained before it goes, so received adds the new window's own
    // count to the lines already taken.
    if (window) {
        received();
        window.reset();
        sentBefore_ = taken_;
    }
    window = std::make_unique<PlayWindow>(seat, QStringLiteral("127.0.0.1"), listener.port(), reading);
    if (setUp)
        setUp(*window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(processUntil([&] { return window->isActiveWindow(); })) << "the window never became active";
    // One greeting line per side this window drives, e.g. 2 in a hot seat.
    const std::size_t expected =
        std::size_t(window->game().side(Side::Red).driven) + std::size_t(window->game().side(Side::Blue).driven);
    ASSERT_TRUE(processUntil([&] { return window->linesSent() >= expected; }))
        << window->connectionText().toStdString();
    greeting = received();
}

void PlayFixture::sendKey(QEvent::Type type, int key, bool autoRepeat, std::uint32_t keycode) {
    QKeyEvent event(type, key, Qt::NoModifier, keycode, 0, 0, QString(), autoRepeat);
    QCoreApplication::sendEvent(window.get(), &event);
}

void PlayFixture::pressAt(std::uint32_t keycode, int key) {
    sendKey(QEvent::KeyPress, key, false, keycode);
}

void PlayFixture::releaseAt(std::uint32_t keycode, int key) {
    sendKey(QEvent::KeyRelease, key, false, keycode);
}

void PlayFixture::press(int key) {
    sendKey(QEvent::KeyPress, key, false);
}

void PlayFixture::release(int key) {
    sendKey(QEvent::KeyRelease, key, false);
}

void PlayFixture::tap(int key) {
    press(key);
    release(key);
}

// Qt delivers a held key's repeats as a release and a press, both flagged as auto-repeat.
void PlayFixture::autoRepeat(int key) {
    sendKey(QEvent::KeyRelease, key, true);
    sendKey(QEvent::KeyPress, key, true);
}

std::vector<PositionReport> PlayFixture::tick(int ticks) {
    for (int i = 0; i < ticks; ++i)
        window->stepTick();
    return received();
}

std::vector<PositionReport> PlayFixture::tickUntilQuiet(int most) {
    std::vector<PositionReport> all;
    auto shellFlying = [&] {
        return window->game().side(Side::Red).shellFlying || window->game().side(Side::Blue).shellFlying;
    };
    // Stops at the first tick with no lines and no shell in flight; fails after most ticks.
    for (int i = 0; i < most; ++i) {
        std::vector<PositionReport> lines = tick();
        // A one-side seat reports its shell only every few ticks.
        if (lines.empty() && !shellFlying())
            return all;
        all.insert(all.end(), lines.begin(), lines.end());
    }
    ADD_FAILURE() << "still sending after " << most << " ticks";
    return all;
}

int PlayFixture::turnTo(Side side, int angle) {
    const int key = side == Side::Red ? Qt::Key_D : Qt::Key_Right;
    int now = window->game().side(side).angle, step = 0;
    press(key);
    // Keeps turning while twice the distance left exceeds the first step seen, so it stops on the
    // reachable angle nearest the target; 720 ticks at most.
    for (int i = 0; i < 720 && (step == 0 || 2 * std::abs(normalized(now - angle + 180) - 180) > step); ++i) {
        const std::vector<PositionReport> lines = only(tick(), side, GameObject::Tank);
        if (lines.empty())
            continue; // the turn stops a moment at every 45 degrees
        if (lines.size() != 1) {
            ADD_FAILURE() << "a turning tick sent " << lines.size() << " tank lines";
            break;
        }
        const int reached = int(lines[0].angle); // a duel's reports are whole numbers
        step = step ? step : normalized(reached - now);
        now = reached;
    }
    release(key);
    return now;
}

std::vector<PositionReport> PlayFixture::received() {
    const std::size_t sent = sentBefore_ + window->linesSent();
    // Waits for every line sent so far, then fails if the listener holds more than that.
    EXPECT_TRUE(listener.waitForLines(sent)) << "the listener got " << listener.lines().size() << " of " << sent;
    const std::vector<std::string> all = listener.lines();
    EXPECT_EQ(all.size(), sent) << "more lines arrived than were sent";
    std::vector<PositionReport> lines;
    for (std::size_t i = taken_; i < all.size(); ++i)
        lines.push_back(readReport(all[i]));
    taken_ = all.size();
    return lines;
}

} // namespace tankduel::testing
