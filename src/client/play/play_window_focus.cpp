// The play window and the keyboard's focus: every key let go when the
// focus goes, and a notice on the field while the keys go elsewhere.

#include "src/client/play/play_field.h"
#include "src/client/play/play_screen.h"
#include "src/client/play/play_window.h"

#include <QEvent>

namespace tankduel {

void PlayWindow::focusInEvent(QFocusEvent* event) {
    showFocus();
    QWidget::focusInEvent(event);
}

void PlayWindow::focusOutEvent(QFocusEvent* event) {
    letGoOfEveryKey();
    showFocus();
    QWidget::focusOutEvent(event);
}

void PlayWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow())
            letGoOfEveryKey();
        showFocus();
    }
    QWidget::changeEvent(event);
}

void PlayWindow::showEvent(QShowEvent* event) {
    showFocus();
    QWidget::showEvent(event);
}

void PlayWindow::letGoOfEveryKey() {
    keys_.releaseAll();
    showSides();
}

void PlayWindow::showFocus() {
    field_->setFocusNotice(!(isActiveWindow() && hasFocus()));
    screen_->refresh();
}

} // namespace tankduel
