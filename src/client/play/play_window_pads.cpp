// The play window's game controllers, wired beside its keys.

#include "src/client/play/field_column.h"
#include "src/client/play/pad_input.h"
#include "src/client/play/play_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tankduel {

void PlayWindow::usePads(PadReader& reader) {
    if (pads_)
        return;
    // Keys reach the window only while it is active and focused; so do pads.
    pads_ = std::make_unique<PadInput>(
        reader, keys_, seat_, [this] { return isActiveWindow() && hasFocus(); },
        [this] {
            // Start: N's new round, or R's new match once one is won.
            if (matchOver())
                rematch();
            else
                askNewRound();
        });
    padsLabel_ = textLabel(this);
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(keysLabel_) + 1, padsLabel_);
    pads_->poll();
    padsLabel_->setText(pads_->text());
    growToFit(this);
}

void PlayWindow::pollPads() {
    if (!pads_ || !pads_->poll())
        return;
    padsLabel_->setText(pads_->text());
    growToFit(this);
}

QString PlayWindow::padsText() const {
    return padsLabel_ ? padsLabel_->text() : QString();
}

} // namespace tankduel
