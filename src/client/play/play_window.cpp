#include "src/client/play/play_window.h"

#include "src/client/position_report.h"
#include "src/client/simulation.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tankduel {

namespace {

const char* sideName(Side side) {
    return side == Side::Red ? "Red" : "Blue";
}

QString describe(Side side, const SideState& state) {
    QStringList doing;
    if (state.moving)
        doing << QStringLiteral("moving");
    if (state.turning)
        doing << QStringLiteral("turning");
    if (state.shellFlying)
        doing << QStringLiteral("shell in flight");
    if (doing.isEmpty())
        doing << QStringLiteral("standing");
    return QStringLiteral("%1 tank at (%2, %3), angle %4: %5")
        .arg(QLatin1String(sideName(side)))
        .arg(state.x)
        .arg(state.y)
        .arg(state.angle)
        .arg(doing.join(QStringLiteral(", ")));
}

} // namespace

PlayWindow::PlayWindow(Seat seat, const QString& host, quint16 port, QWidget* parent)
    : QWidget(parent), seat_(seat), game_(seat), keys_(game_, seat), connection_(host, port, this),
      keysLabel_(new QLabel(this)),
      connectionLabel_(new QLabel(this)), sideLabels_{new QLabel(this), new QLabel(this)} {
    setWindowTitle(QStringLiteral("tankduel play"));
    setFocusPolicy(Qt::StrongFocus);
    setFocus();

    auto* layout = new QVBoxLayout(this);
    keysLabel_->setText(keysText());
    layout->addWidget(keysLabel_);
    connectionLabel_->setText(connection_.status());
    connectionLabel_->setWordWrap(true);
    layout->addWidget(connectionLabel_);
    for (QLabel* label : sideLabels_)
        layout->addWidget(label);
    layout->addStretch();
    sideLabels_[0]->setVisible(seat != Seat::BlueOnly);
    sideLabels_[1]->setVisible(seat != Seat::RedOnly);
    showSides();

    connect(&connection_, &PlayConnection::statusChanged, connectionLabel_, &QLabel::setText);
    connect(&connection_, &PlayConnection::connected, this, &PlayWindow::sendGreeting);

    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000 / simulation::kTicksPerSecond);
    connect(&timer_, &QTimer::timeout, this, &PlayWindow::onTimer);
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
    reports_.clear();
    game_.tick(reports_);
    keys_.ticked();
    send(reports_);
    showSides();
}

void PlayWindow::sendGreeting() {
    reports_.clear();
    game_.greeting(reports_);
    send(reports_);
}

void PlayWindow::send(const std::vector<PositionReport>& reports) {
    bytes_.clear();
    // Whole numbers only, so the decimal separator never shows.
    for (const PositionReport& report : reports)
        bytes_ += formatReport(report, u'.');
    if (connection_.send(bytes_))
        linesSent_ += reports.size();
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is no new press: the key is held already.
    const bool ours = event->isAutoRepeat() ? keyControl(event->key(), seat_).has_value() : keys_.keyDown(event->key());
    if (!ours)
        return QWidget::keyPressEvent(event);
    showSides();
}

void PlayWindow::keyReleaseEvent(QKeyEvent* event) {
    // An auto-repeated release comes while the key is still down.
    const bool ours = event->isAutoRepeat() ? keyControl(event->key(), seat_).has_value() : keys_.keyUp(event->key());
    if (!ours)
        return QWidget::keyReleaseEvent(event);
    showSides();
}

void PlayWindow::focusOutEvent(QFocusEvent* event) {
    letGoOfEveryKey();
    QWidget::focusOutEvent(event);
}

void PlayWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        letGoOfEveryKey();
    QWidget::changeEvent(event);
}

void PlayWindow::letGoOfEveryKey() {
    keys_.releaseAll();
    showSides();
}

void PlayWindow::showSides() {
    for (Side side : {Side::Red, Side::Blue})
        sideLabels_[int(side) - 1]->setText(sideText(side));
}

QString PlayWindow::keysText() const {
    switch (seat_) {
    case Seat::HotSeat:
        return QStringLiteral(
            "Red: W/S drive, A/D turn, Space fires\n"
            "Blue: \u2191/\u2193 drive, \u2190/\u2192 turn, Enter fires");
    case Seat::RedOnly:
    case Seat::BlueOnly:
        return QStringLiteral("%1: W/S or \u2191/\u2193 drive, A/D or \u2190/\u2192 turn, Space or Enter fires")
            .arg(QLatin1String(sideName(seat_ == Seat::RedOnly ? Side::Red : Side::Blue)));
    }
    return {};
}

QString PlayWindow::connectionText() const {
    return connectionLabel_->text();
}

QString PlayWindow::sideText(Side side) const {
    const SideState state = game_.side(side);
    return state.driven ? describe(side, state) : QString();
}

} // namespace tankduel
