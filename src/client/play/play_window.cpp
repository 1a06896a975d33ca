#include "src/client/play/play_window.h"

#include "src/client/play/field_column.h"
#include "src/client/play/hit_effects.h"
#include "src/client/play/local_server.h"
#include "src/client/play/match_banner.h"
#include "src/client/play/pad_input.h"
#include "src/client/play/play_field.h"
#include "src/client/play/play_screen.h"
#include "src/client/play/play_texts.h"
#include "src/client/play/scaled_field.h"
#include "src/client/play/watch_connection.h"
#include "src/client/play/x11_focus_watch.h"
#include "src/client/sim/computer_player.h"
#include "src/client/sim/simulation.h"
#include "src/feed/position_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tankduel {

namespace {

std::optional<KeyPlace> placeOf(KeyReading reading, const QKeyEvent& event) {
    return placeOf(reading, event.nativeScanCode(), event.key());
}

} // namespace

PlayWindow::PlayWindow(Seat seat, const QString& host, quint16 port, QWidget* parent)
    : PlayWindow(seat, host, port, keyReadingFor(QGuiApplication::platformName().toStdString()), parent) {}

PlayWindow::PlayWindow(Seat seat, const QString& host, quint16 port, KeyReading reading, QWidget* parent)
    : QWidget(parent), seat_(seat), host_(host), reading_(reading), game_(seat), keys_(game_, seat),
      connection_(host, port, ReconnectPolicy::Link::GamePort, this), field_(new PlayField(this)),
      scaled_(new ScaledField(this)), keysLabel_(textLabel(this)), helpLabel_(textLabel(this)),
      connectionLabel_(statusLabel(this)), sideLabels_{textLabel(this), textLabel(this)}, soundLabel_(textLabel(this)),
      serverLabel_(statusLabel(this)) {
    setWindowTitle(playTitle(seat));
    setFocusPolicy(Qt::StrongFocus);
    setFocus();

    field_->hide(); // the scaled field shows its picture
    screen_ = new PlayScreen(*scaled_, *field_, seat, connection_);
    QVBoxLayout* layout = fieldColumn(this, scaled_);
    keysLabel_->setText(keysText());
    layout->addWidget(keysLabel_);
    helpLabel_->setText(moreKeyHelp(seat));
    helpLabel_->hide(); // F1
    layout->addWidget(helpLabel_);
    layout->addWidget(serverLabel_);
    showServer();
    connectionLabel_->setText(connection_.status());
    layout->addWidget(connectionLabel_);
    if (seat != Seat::HotSeat) {
        hitRuleLabel_ = textLabel(this);
        layout->addWidget(hitRuleLabel_);
        showHitRule();
    }
    for (QLabel* label : sideLabels_)
        layout->addWidget(label);
    layout->addWidget(soundLabel_);
    showSound();
    layout->addStretch();
    sideLabels_[0]->setVisible(seat != Seat::BlueOnly);
    sideLabels_[1]->setVisible(seat != Seat::RedOnly);
    showSides();
    showFocus();

    openAtDefaultSize(this, scaled_);
    connect(&connection_, &ReconnectingSocket::statusChanged, this, [this](const QString& status) {
        connectionLabel_->setText(status);
        growToFit(this);
    });
    connect(&connection_, &ReconnectingSocket::connected, this, &PlayWindow::onConnected);
    // Nothing drives while the server is away, a key held then included.
    connect(&connection_, &ReconnectingSocket::disconnected, this, &PlayWindow::letGoOfEveryKey);
    connect(&field_->effects(), &HitEffects::scoreRose, this, [this] { sounds_.hit(); });
    field_->setOwnCountIsMatch(seat == Seat::HotSeat);
    connect(&field_->banner(), &MatchBanner::won, this, &PlayWindow::onWon);

    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // Keys let go in another window during a quick switch away and back
        // would stay held here: Qt reports no deactivation for it.
        focusWatch_ = std::make_unique<X11FocusWatch>(std::uint32_t(winId()), [this] { letGoOfEveryKey(); });
        QCoreApplication::instance()->installNativeEventFilter(focusWatch_.get());
    }

    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000 / simulation::kTicksPerSecond);
    connect(&timer_, &QTimer::timeout, this, &PlayWindow::onTimer);
}

PlayWindow::~PlayWindow() = default;

void PlayWindow::useWatchStream(quint16 port) {
    if (stream_)
        return;
    field_->addStream();
    stream_ = std::make_unique<WatchConnection>(host_, port, *field_->streamScene(), this);
    streamLabel_ = statusLabel(this);
    streamLabel_->setText(stream_->status());
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(connectionLabel_) + 1, streamLabel_);
    connect(stream_.get(), &WatchConnection::statusChanged, this, [this](const QString& status) {
        streamLabel_->setText(status);
        growToFit(this);
    });
    connect(stream_.get(), &WatchConnection::liveChanged, field_, &PlayField::showStream);
    screen_->followStream(*stream_);
    connect(stream_.get(), &WatchConnection::blockApplied, this, &PlayWindow::learnOpponent);
    connect(stream_.get(), &WatchConnection::liveChanged, this, [this](bool live) {
        if (!live)
            game_.forgetOpponent();
        showHitRule();
    });
    showHitRule();
    growToFit(this);
}

void PlayWindow::learnOpponent(const WatchBlock& block) {
    if (seat_ == Seat::HotSeat)
        return;
    // A block has what changed; a connection's first, its snapshot, has both tanks.
    const WatchBlock::Placement& tank = block[seat_ == Seat::RedOnly ? Element::BlueTank : Element::RedTank];
    if (tank.present)
        game_.setOpponent({tank.x, tank.y, tank.angle});
    showHitRule();
}

void PlayWindow::showHitRule() {
    if (!hitRuleLabel_)
        return;
    const QString text = hitRule(game_.knowsOpponent(), stream_ != nullptr);
    if (text == hitRuleLabel_->text())
        return;
    hitRuleLabel_->setText(text);
    growToFit(this);
}

void PlayWindow::setTicking(bool on) {
    if (on == ticking())
        return;
    if (on) {
        clock_.start();
        ticksDone_ = 0;
        timer_.start();
    } else {
        timer_.stop();
    }
    field_->effects().setTicking(on);
}

void PlayWindow::onTimer() {
    // The timer's whole milliseconds would make a tick 16 or 17 ms; the
    // clock keeps the game at its rate on average.
    const qint64 due = clock_.nsecsElapsed() * simulation::kTicksPerSecond / 1'000'000'000;
    if (due - ticksDone_ > kMaxTicksAtOnce)
        ticksDone_ = due - kMaxTicksAtOnce;
    while (ticksDone_ < due) {
        ++ticksDone_;
        stepTick();
    }
}

void PlayWindow::stepTick() {
    pollPads();
    reports_.clear();
    tickGame();
    keys_.ticked();
    send(reports_);
    sounds_.afterTick(game_);
    showSides();
}

void PlayWindow::setSound(SoundPlayer* sound) {
    sounds_.setPlayer(sound);
    showSound();
}

void PlayWindow::showSound() {
    soundLabel_->setText(sounds_.text());
}

void PlayWindow::onConnected() {
    // The server may have started anew, with its score at 0.
    field_->resetCount();
    reports_.clear();
    game_.greeting(reports_);
    send(reports_);
}

void PlayWindow::askNewRound() {
    // A one-tank seat's round belongs to both players, and so does a round
    // against the computer: no escape home.
    if (seat_ == Seat::HotSeat && !computer_ && !matchOver())
        newRound();
}

void PlayWindow::newRound() {
    reports_.clear();
    game_.newRound(reports_);
    send(reports_);
    showSides();
}

void PlayWindow::send(const std::vector<PositionReport>& reports) {
    if (reports.empty())
        return;
    bytes_.clear();
    // Whole numbers only, so the decimal separator never shows.
    for (const PositionReport& report : reports)
        bytes_ += formatReport(report, u'.');
    if (!connection_.send(bytes_))
        return;
    linesSent_ += reports.size();
    // The field shows what the server got.
    field_->showReports(reports);
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    if (fullScreenKey(this, *event))
        return;
    if (event->key() == Qt::Key_F1 && !event->isAutoRepeat()) {
        helpLabel_->setVisible(!helpLabel_->isVisible());
        return growToFit(this);
    }
    const std::optional<KeyPlace> place = placeOf(reading_, *event);
    if (!place)
        return QWidget::keyPressEvent(event);
    // Auto-repeat is no new press: the key is held already.
    if (event->isAutoRepeat())
        return;
    // R too: it may start again the server this window started.
    if (*place != KeyPlace::M && *place != KeyPlace::R && !connection_.isConnected())
        return; // the banner over the field says the keys do nothing now
    if (*place == KeyPlace::M) {
        sounds_.toggle();
        showSound();
    } else if (*place == KeyPlace::R) {
        rematch();
    } else if (matchOver()) {
        // The keys drive nothing until a new match.
    } else if (*place == KeyPlace::N) {
        askNewRound();
    } else if (keys_.keyDown(*place))
        showSides();
    else
        QWidget::keyPressEvent(event);
}

void PlayWindow::keyReleaseEvent(QKeyEvent* event) {
    const std::optional<KeyPlace> place = placeOf(reading_, *event);
    if (!place)
        return QWidget::keyReleaseEvent(event);
    // An auto-repeated release comes while the key is still down.
    if (event->isAutoRepeat() || *place == KeyPlace::N || *place == KeyPlace::M || *place == KeyPlace::R)
        return;
    if (keys_.keyUp(*place))
        showSides();
    else
        QWidget::keyReleaseEvent(event);
}

void PlayWindow::showSides() {
    for (Side side : {Side::Red, Side::Blue})
        sideLabels_[int(side) - 1]->setText(sideText(side));
}

} // namespace tankduel
