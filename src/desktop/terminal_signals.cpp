#include "src/desktop/terminal_signals.h"

#include <QApplication>
#include <QWidget>

namespace tankduel {

void closeForTerminalSignal(QWidget* window) {
    // A modal box (the start-up error report) would otherwise keep the
    // program waiting for a click; closing it counts as dismissing it.
    if (QWidget* box = QApplication::activeModalWidget())
        box->close();
    window->close();
}

} // namespace tankduel
