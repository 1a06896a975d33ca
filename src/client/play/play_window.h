#pragma once
// The window of `tankduel-feed play`, titled "tankduel play" (": red" or
// ": blue" after it in a one-side seat): it takes the keyboard, drives the
// game with the keys held, sends each tick's lines to the server, and shows
// the field as those lines draw it, the keys, the connection and the sides it
// drives.
//
// With the server's watch stream (useWatchStream()), the field shows the
// whole match from it while it is live, and a line under the connection's
// says how the stream stands. A one-side seat also takes the other tank from
// it, where the server last drew it, so that its shells score exactly and its
// tank keeps out of the other (the rules are the game's); while the stream is
// away it plays in 30-pixel steps. A line says which.
//
// A shell leaving this client's gun and a score rising in the field shown
// play the firing and the hit sounds when the window has a sound player;
// the M key turns them off and on, and a line says which.
//
// Keys count by their place on the keyboard (key_places.h), so any layout
// plays alike. UI thread only. Every key is let go when the window loses the
// focus, so a key released elsewhere never keeps a tank driving; the field
// then asks for a click.

#include "src/client/play/key_places.h"
#include "src/client/play/play_keys.h"
#include "src/client/play/play_sound.h"
#include "src/client/play/play_texts.h"
#include "src/client/play/reconnecting_socket.h"
#include "src/client/sim/duel_game.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace tankduel {

struct WatchBlock;
class PlayField;
class PlayScreen;
class ScaledField;
class WatchConnection;
class X11FocusWatch;

class PlayWindow : public QWidget {
    Q_OBJECT
public:
    // Behind the clock by more than this many ticks (the machine stalled),
    // the game skips the rest instead of running them all at once.
    static constexpr int kMaxTicksAtOnce = 3;

    // Connects to host:port at once; the clock stays off until setTicking().
    // Keys are read as keyReadingFor() the running platform says.
    PlayWindow(Seat seat, const QString& host, quint16 port, QWidget* parent = nullptr);
    PlayWindow(Seat seat, const QString& host, quint16 port, KeyReading reading, QWidget* parent = nullptr);
    ~PlayWindow() override;

    // Follows the server's watch stream on `port` of the same host. Once only.
    void useWatchStream(quint16 port);
    // Null without the stream.
    WatchConnection* watchStream() { return stream_.get(); }
    // Plays the window's sounds with `sound` (null: none); it must outlive
    // the window.
    void setSound(SoundPlayer* sound);

    // On: a timer advances the game simulation::kTicksPerSecond times a second.
    // Off: only stepTick() advances it, as the tests do.
    void setTicking(bool on);
    bool ticking() const { return timer_.isActive(); }
    // One tick: the game advances, its lines go to the server in one write
    // (tank lines first, as the game gives them) and the window shows them.
    void stepTick();

    const DuelGame& game() const { return game_; }
    KeyReading keyReading() const { return reading_; }
    // Lines handed to a live connection so far, greetings included.
    std::size_t linesSent() const { return linesSent_; }
    const ReconnectingSocket& connection() const { return connection_; }
    ReconnectingSocket& connection() { return connection_; }
    // The picture of the match at the design's size, and the field that
    // shows it on screen.
    PlayField& field() { return *field_; }
    ScaledField& screen() { return *scaled_; }
    // The texts shown: the keys, the connection, a side's state (empty for a
    // side this window does not drive).
    QString keysText() const { return keyHelp(seat_); }
    // Behind F1; empty while hidden.
    QString helpText() const;
    QString connectionText() const;
    // The watch stream's status line; empty without the stream.
    QString streamText() const;
    // How a one-side seat's shells score; empty in hot seat.
    QString hitRuleText() const;
    QString sideText(Side side) const;
    QString soundText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onTimer();
    void onConnected();
    void newRound();
    void send(const std::vector<PositionReport>& reports);
    void letGoOfEveryKey();
    void showFocus();
    void showSides();
    void learnOpponent(const WatchBlock& block);
    void showHitRule();
    void showSound();

    Seat seat_;
    QString host_;
    KeyReading reading_;
    DuelGame game_;
    HeldKeys keys_;
    ReconnectingSocket connection_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 ticksDone_ = 0; // by the timer, since it started
    std::vector<PositionReport> reports_;
    std::string bytes_;
    std::size_t linesSent_ = 0;
    PlayField* field_;
    ScaledField* scaled_;
    PlayScreen* screen_;
    QLabel* keysLabel_;
    QLabel* helpLabel_;
    QLabel* connectionLabel_;
    QLabel* sideLabels_[2];
    QLabel* streamLabel_ = nullptr;
    QLabel* hitRuleLabel_ = nullptr; // one-side seats only
    QLabel* soundLabel_;
    PlaySounds sounds_;
    std::unique_ptr<WatchConnection> stream_;
    std::unique_ptr<X11FocusWatch> focusWatch_; // on X11 only
};

} // namespace tankduel
