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
// First to N (setFirstTo()): when a side's score in the field shown reaches
// N (the server's, from the stream, or in hot seat this client's own count),
// a banner names the winner, the win sound plays, and the keys drive nothing
// (N neither) until a new match: the scores shown back at 0 : 0. The R key
// starts one when the window started its server (setLocalServer()): the
// server starts again. A line says which server the window plays on.
//
// In a one-tank seat the N key does nothing: the round belongs to both
// players.
// Against the computer (playAgainst()), the computer drives one side of a
// hot-seat game (computer_player.h) and the window names it and its level.
//
// Keys count by their place on the keyboard (key_places.h), so any layout
// plays alike. UI thread only. Every key is let go when the window loses the
// focus, so a key released elsewhere never keeps a tank driving; the field
// then asks for a click. Game controllers (usePads()) drive beside the keys,
// read before each tick, and a line lists them.

#include "src/client/play/key_places.h"
#include "src/client/play/play_keys.h"
#include "src/client/play/play_sound.h"
#include "src/client/play/play_texts.h"
#include "src/client/play/reconnecting_socket.h"
#include "src/client/sim/computer_level.h"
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
class LocalServer;
class ComputerPlayer;
class PadInput;
class PadReader;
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

    // Against the computer, once, before the window runs: the game becomes a
    // hot seat whose side `computer` the computer drives at this level from
    // this seed, and the person plays the window's own seat (a one-side seat,
    // the other side) on either set of keys; N does nothing.
    void playAgainst(Side computer, Level level, std::uint32_t seed);
    // Which side the computer plays, at which level; empty against a person.
    QString opponentText() const;

    // Follows the server's watch stream on `port` of the same host. Once only.
    void useWatchStream(quint16 port);
    // Null without the stream.
    WatchConnection* watchStream() { return stream_.get(); }
    // Plays the window's sounds with `sound` (null: none); it must outlive
    // the window.
    void setSound(SoundPlayer* sound);
    // The server this window started, or null (one that was running, a
    // host elsewhere, --no-server); it must outlive the window. Says which
    // in the server line, and lets R start a new match.
    void setLocalServer(LocalServer* server);
    // The score that ends a match; 0: none (the default).
    void setFirstTo(int target);
    // R's work: a new match when the window started its server and the
    // match is over (or has no end); false when R does nothing here.
    bool rematch();
    // Drives with the pads `reader` sees (play_window_pads.cpp); it must
    // outlive the window. Once only.
    void usePads(PadReader& reader);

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
    QString keysText() const;
    // Behind F1; empty while hidden.
    QString helpText() const;
    QString connectionText() const;
    // The watch stream's status line; empty without the stream.
    QString streamText() const;
    // How a one-side seat's shells score; empty in hot seat.
    QString hitRuleText() const;
    QString sideText(Side side) const;
    QString soundText() const;
    // "Playing on a server started for this window", or on the server at HOST.
    QString serverText() const;
    // The banner's words while it shows (the winner, an LF, how a new match
    // begins); empty while no match is over.
    QString bannerText() const;
    bool matchOver() const;
    // The pads and the sides they drive; empty without usePads().
    QString padsText() const;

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
    void showServer();
    void onWon();
    // The game's tick, with the computer's keys before it and its look after.
    void tickGame();
    void restartComputer();
    void pollPads();
    void askNewRound();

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
    PlayScreen* screen_ = nullptr;
    QLabel* keysLabel_;
    QLabel* helpLabel_;
    QLabel* connectionLabel_;
    QLabel* sideLabels_[2];
    QLabel* streamLabel_ = nullptr;
    QLabel* hitRuleLabel_ = nullptr; // one-side seats only
    QLabel* soundLabel_;
    QLabel* serverLabel_;
    LocalServer* server_ = nullptr;
    PlaySounds sounds_;
    std::unique_ptr<WatchConnection> stream_;
    std::unique_ptr<X11FocusWatch> focusWatch_; // on X11 only
    std::unique_ptr<ComputerPlayer> computer_;  // against the computer only
    std::uint32_t computerSeed_ = 0;
    QLabel* opponentLabel_ = nullptr;
    std::unique_ptr<PadInput> pads_;
    QLabel* padsLabel_ = nullptr;
};

} // namespace tankduel
