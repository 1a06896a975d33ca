// The play window's texts as shown, for tests and checks.

#include "src/client/play/local_server.h"
#include "src/client/play/play_texts.h"
#include "src/client/play/play_window.h"
#include "src/client/sim/computer_player.h"

#include <QLabel>

namespace tankduel {

// The person's side is the opposite of the computer's once playAgainst() has made computer_;
// otherwise the seat's keys. R's line shows only when a LocalServer is set and reports
// startedHere().
QString PlayWindow::keysText() const {
    const bool rematch = server_ && server_->startedHere();
    return computer_ ? keyHelpAgainstComputer(opponent(computer_->side()), rematch) : keyHelp(seat_, rematch);
}

// isVisibleTo(this) follows the F1 toggle alone, so the text comes back even before the window
// itself is shown.
QString PlayWindow::helpText() const {
    return helpLabel_->isVisibleTo(this) ? helpLabel_->text() : QString();
}

QString PlayWindow::connectionText() const {
    return connectionLabel_->text();
}

QString PlayWindow::streamText() const {
    return streamLabel_ ? streamLabel_->text() : QString();
}

QString PlayWindow::hitRuleText() const {
    return hitRuleLabel_ ? hitRuleLabel_->text() : QString();
}

QString PlayWindow::soundText() const {
    return soundLabel_->text();
}

// A side the game does not mark as driven gives empty text.
QString PlayWindow::sideText(Side side) const {
    const SideState state = game_.side(side);
    return state.driven ? sideStateText(side, state) : QString();
}

} // namespace tankduel
