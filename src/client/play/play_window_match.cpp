// The play window's match: the server it plays on, first to N, the rematch.

#include "src/client/play/field_column.h"
#include "src/client/play/local_server.h"
#include "src/client/play/match_banner.h"
#include "src/client/play/play_field.h"
#include "src/client/play/play_screen.h"
#include "src/client/play/play_texts.h"
#include "src/client/play/play_window.h"

#include <QLabel>

namespace tankduel {

void PlayWindow::setLocalServer(LocalServer* server) {
    server_ = server;
    if (server_)
        connect(server_, &LocalServer::changed, this, &PlayWindow::showServer);
    showServer();
}

void PlayWindow::showServer() {
    const bool here = server_ && server_->startedHere();
    serverLabel_->setText(tankduel::serverText(here, host_));
    keysLabel_->setText(keysText());
    field_->banner().setHint(newMatchHint(here));
    if (screen_)
        screen_->refresh();
    growToFit(this);
}

void PlayWindow::setFirstTo(int target) {
    field_->banner().setTarget(target);
}

bool PlayWindow::matchOver() const {
    return field_->banner().over();
}

QString PlayWindow::bannerText() const {
    return field_->banner().shownText();
}

QString PlayWindow::serverText() const {
    return serverLabel_->text();
}

void PlayWindow::onWon() {
    letGoOfEveryKey();
    sounds_.win();
}

bool PlayWindow::rematch() {
    if (!server_ || !server_->startedHere())
        return false;
    // Mid-match, R (beside D) would end a match by a slip of the finger.
    if (!matchOver() && field_->banner().judge().target() > 0)
        return false;
    field_->banner().setHint(QStringLiteral("A new match is starting..."));
    server_->restart();
    // Both tanks back at their start places; the new connection's greeting
    // tells the new server.
    reports_.clear();
    game_.newRound(reports_);
    restartComputer();
    send(reports_);
    showServer();
    showSides();
    return true;
}

} // namespace tankduel
