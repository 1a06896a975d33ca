#include "src/client/play/watch_window.h"

#include "src/client/play/field_column.h"
#include "src/client/play/hit_effects.h"
#include "src/client/play/match_banner.h"
#include "src/client/play/play_field.h"
#include "src/window/scene/design_geometry.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tankduel {

WatchWindow::WatchWindow(const QString& host, quint16 port, QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("tankduel watch"));

    field_ = new QWidget(this);
    field_->setFixedSize(design::kClientWidth, design::kClientHeight);
    caption_ = makeFieldCaption(field_);
    view_ = std::make_unique<SceneView>(field_, model_, SceneView::MessageField::None);
    effects_ = new HitEffects(field_);
    effects_->follow(*view_, false);
    effects_->setTicking(true);
    banner_ = new MatchBanner(field_);
    banner_->setHint(QStringLiteral("A new match begins when the server is restarted."));
    banner_->follow(*view_);

    status_ = statusLabel(this);

    QVBoxLayout* column = fieldColumn(this, field_);
    column->addWidget(status_);
    column->addStretch();

    stream_ = std::make_unique<WatchConnection>(host, port, model_, this);
    status_->setText(stream_->status());
    connect(stream_.get(), &WatchConnection::statusChanged, this, [this](const QString& status) {
        status_->setText(status);
        growToFit(this);
    });
    connect(stream_.get(), &WatchConnection::liveChanged, this, [this](bool live) { showLive(live); });
    showLive(false);
    resize(sizeHint());
}

WatchWindow::~WatchWindow() = default;

void WatchWindow::showLive(bool live) {
    // A connection's first block brings the whole match, not a hit.
    if (live)
        effects_->follow(*view_, true);
    caption_->setText(live ? QStringLiteral("The match from the server's watch stream. The score bar is the server's.")
                           : QStringLiteral("The watch stream is away. Below: the last it showed, and the server's "
                                            "score bar then."));
}

QString WatchWindow::captionText() const {
    return caption_->text();
}

QString WatchWindow::statusText() const {
    return status_->text();
}

} // namespace tankduel
