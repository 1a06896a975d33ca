#include "src/client/play/field_column.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace tankduel {

namespace {

// Room left and right of the texts, and under the last one.
constexpr int kTextMargin = 8;

} // namespace

QVBoxLayout* fieldColumn(QWidget* window, QWidget* field) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, kTextMargin);
    column->addWidget(field);
    auto* edge = new QFrame(window);
    edge->setFrameShape(QFrame::HLine);
    edge->setStyleSheet(QStringLiteral("color: #CCCCCC")); // the score bar's border
    column->addWidget(edge);
    return column;
}

QLabel* textLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setContentsMargins(kTextMargin, 0, kTextMargin, 0);
    label->setWordWrap(true);
    // The field alone sets the width; the texts take it and wrap.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QLabel* statusLabel(QWidget* parent) {
    QLabel* label = textLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setMinimumHeight(3 * label->fontMetrics().lineSpacing());
    return label;
}

void growToFit(QWidget* window) {
    const int needed = window->layout()->totalHeightForWidth(window->width());
    if (window->height() < needed)
        window->resize(window->width(), needed);
}

} // namespace tankduel
