/*
 * Builds a hidden design-size field that holds the SceneView, HitEffects and MatchBanner, plus a
 * ScaledField that paints that picture at the window's size. A WatchConnection feeds the model.
 * Stream status changes, live changes and the banner's won/newMatch signals all lead to showLive,
 * which decides which elements are known, the score's state and what the field's banner says.
 */
#include "src/client/play/watch_window.h"

#include "src/client/play/field_column.h"
#include "src/client/play/hit_effects.h"
#include "src/client/play/match_banner.h"
#include "src/client/play/play_screen.h"
#include "src/client/play/scaled_field.h"
#include "src/window/scene/design_geometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace tankduel {

WatchWindow::WatchWindow(const QString& host, quint16 port, QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("tankduel watch"));
    setFocusPolicy(Qt::StrongFocus);

    field_ = new QWidget(this);
    field_->setFixedSize(design::kClientWidth, design::kClientHeight);
    field_->hide(); // the scaled field shows its picture
    view_ = std::make_unique<SceneView>(field_, model_, SceneView::MessageField::None);
    effects_ = new HitEffects(field_);
    // Effects tick from the start. Going live later calls follow again with true.
    effects_->follow(*view_, false);
    effects_->setTicking(true);
    scaled_ = new ScaledField(this);
    scaled_->follow(*view_);
    scaled_->setEffects(*effects_);
    // The judge of a match's end; the scaled field shows its words.
    banner_ = new MatchBanner(field_);
    banner_->setHint(QStringLiteral("A new match begins when the server is restarted."));
    banner_->follow(*view_);

    status_ = statusLabel(this);

    QVBoxLayout* column = fieldColumn(this, scaled_);
    column->addWidget(status_);
    column->addStretch();

    // Created after everything showLive touches exists, since its signals and the call below use
    // stream_, scaled_ and banner_.
    stream_ = std::make_unique<WatchConnection>(host, port, model_, this);
    status_->setText(stream_->status());
    // Each status change also reapplies showLive and lets the window grow to fit the longer or
    // shorter status line.
    connect(stream_.get(), &WatchConnection::statusChanged, this, [this](const QString& status) {
        status_->setText(status);
        showLive(stream_->isLive());
        growToFit(this);
    });
    connect(stream_.get(), &WatchConnection::liveChanged, this, [this](bool live) {
        // A connection's first block brings the whole match, not a hit.
        if (live)
            effects_->follow(*view_, true);
        showLive(live);
    });
    const auto showAgain = [this] { showLive(stream_->isLive()); };
    connect(banner_, &MatchBanner::won, this, showAgain);
    connect(banner_, &MatchBanner::newMatch, this, showAgain);
    // Before any stream arrives: nothing is known and, with everLive_ still false, no last known
    // score exists.
    showLive(false);
    openAtDefaultSize(this, scaled_);
}

WatchWindow::~WatchWindow() = default;

void WatchWindow::showLive(bool live) {
    // Latches true at the first live moment and never resets. It selects LastKnown over Unknown
    // and is passed to showConnection.
    everLive_ = everLive_ || live;
    // Away, nothing tells where the tanks and shells are now.
    for (Element e : kElements)
        scaled_->setKnown(e, live);
    if (live) {
        scaled_->setScoreState(ScoreShown::State::Live);
        // When showMatchEnd reports no ended match, the banner is cleared, so a live match shows
        // no banner.
        if (!showMatchEnd(*scaled_, *banner_))
            scaled_->banner().clear();
    } else if (!showConnection(*scaled_, stream_->connection(), QStringLiteral("Watch stream"), QString(), everLive_)) {
        // Connected, the match not in yet.
        scaled_->banner().showMessage(QStringLiteral("Connecting..."),
                                      QStringLiteral("Watch stream %1").arg(stream_->connection().where()),
                                      FieldBanner::Dim::Yes);
        // Dashes before the first snapshot, and a dimmed last known score after any earlier one.
        scaled_->setScoreState(everLive_ ? ScoreShown::State::LastKnown : ScoreShown::State::Unknown);
    }
}

void WatchWindow::keyPressEvent(QKeyEvent* event) {
    // F11 is handled by fullScreenKey; any other key goes to the default handling.
    if (!fullScreenKey(this, *event))
        QWidget::keyPressEvent(event);
}

QString WatchWindow::statusText() const {
    return status_->text();
}

} // namespace tankduel
