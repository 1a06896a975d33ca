#pragma once
// The play window on the offscreen platform, connected to an in-process
// recording listener: tests press and release keys, step the ticks by hand
// and read back the lines the listener got, in order.

#include "src/client/play/play_field.h"
#include "src/client/play/play_window.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/hang_guard.h"
#include "tests/support/position_reports.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tankduel::testing {

// One received line read back; a test failure unless it is a whole-number
// report exactly as formatReport writes it.
PositionReport readReport(const std::string& line);

inline bool isTank(const PositionReport& report, Side side) {
    return report.side == side && report.object == GameObject::Tank;
}

// The angle in [0, 360).
inline int normalized(int degrees) {
    return (degrees % 360 + 360) % 360;
}

// Waits, running the UI thread's events meanwhile, until ready() holds;
// false only when the hang guard ran out.
template <class Ready>
bool processUntil(Ready ready) {
    return waitUntil([&] {
        QCoreApplication::processEvents();
        return ready();
    });
}

class PlayFixture : public ::testing::Test {
protected:
    // Opens the window for this seat (closing the one before), aimed at the
    // listener, shows and activates it, and waits for its greeting (kept in
    // `greeting`). Keys are read as the offscreen platform reads them, by
    // key(), unless told otherwise.
    // `setUp`, when given, has the window before it first runs (and greets).
    void open(Seat seat = Seat::HotSeat, KeyReading reading = KeyReading::ByKey,
              const std::function<void(PlayWindow&)>& setUp = {});

    // Key events as the keyboard gives them, by what the key reads (with no
    // scan code). autoRepeat() is the release and press pair that a held key
    // repeats with.
    void press(int key);
    void release(int key);
    void tap(int key);
    void autoRepeat(int key);
    // The same from the key at the place with this XKB keycode, reading
    // `key` under the layout of the moment, as X11 gives it.
    void pressAt(std::uint32_t keycode, int key);
    void releaseAt(std::uint32_t keycode, int key);

    // Steps the ticks by hand; the lines they sent, as the listener got them.
    std::vector<PositionReport> tick(int ticks = 1);
    // Ticks until one sends nothing and no shell flies (at most `most`);
    // every line sent.
    std::vector<PositionReport> tickUntilQuiet(int most = 1000);
    // Holds the side's turn-right key until its tank's angle is within half a
    // turn step of `angle` (through the stops at every 45 degrees); returns
    // the angle reached.
    int turnTo(Side side, int angle);

    // The lines the listener got since the last call, once it has all that
    // the window sent; nothing more may have arrived.
    std::vector<PositionReport> received();

    RecordingListener listener;
    std::unique_ptr<PlayWindow> window;
    std::vector<PositionReport> greeting;

private:
    void sendKey(QEvent::Type type, int key, bool autoRepeat, std::uint32_t keycode = 0);
    std::size_t taken_ = 0;      // lines received() has returned
    std::size_t sentBefore_ = 0; // by the windows open() closed
};

} // namespace tankduel::testing
