#pragma once
// Counts the paints of one widget, for tests that check how often the window
// repaints. UI thread only.

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tankduel::testing {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace tankduel::testing
