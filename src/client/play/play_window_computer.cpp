// The play window against the computer: the computer's side of the hot-seat
// game and what the window says of it. The computer itself is the Qt-free
// ComputerPlayer; the window only ticks it with the game.

#include "src/client/play/field_column.h"
#include "src/client/play/play_texts.h"
#include "src/client/play/play_window.h"
#include "src/client/sim/computer_player.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tankduel {

void PlayWindow::playAgainst(Side computer, Level level, std::uint32_t seed) {
    if (computer_)
        return;
    const Side person = opponent(computer);
    // This client sends both tanks' lines, so its shells fly exactly, as in hot seat.
    game_ = DuelGame(Seat::HotSeat);
    computer_ = std::make_unique<ComputerPlayer>(computer, rulesOf(level), seed, game_);
    computerSeed_ = seed;
    setWindowTitle(computerTitle(person, rulesOf(level)));
    keysLabel_->setText(keysText());
    delete hitRuleLabel_; // hot seat's rule: exact
    hitRuleLabel_ = nullptr;
    opponentLabel_ = textLabel(this);
    opponentLabel_->setText(::tankduel::opponentText(computer, rulesOf(level)));
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertWidget(column->indexOf(keysLabel_) + 1, opponentLabel_);
    for (QLabel* label : sideLabels_)
        label->setVisible(true);
    showSides();
    growToFit(this);
}

void PlayWindow::restartComputer() {
    // A fresh look: the old one holds pictures of the last match.
    if (computer_)
        computer_ = std::make_unique<ComputerPlayer>(computer_->side(), computer_->rules(), computerSeed_, game_);
}

QString PlayWindow::opponentText() const {
    return opponentLabel_ ? opponentLabel_->text() : QString();
}

void PlayWindow::tickGame() {
    // Once a match is won the computer's keys drive nothing either.
    if (computer_ && matchOver())
        computer_->standStill(game_);
    else if (computer_)
        computer_->act(game_);
    game_.tick(reports_);
    if (computer_)
        computer_->saw(game_, reports_);
}

} // namespace tankduel
