#include "src/client/play/field_column.h"

#include "src/client/play/scaled_field.h"
#include "src/window/scene/design_geometry.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tankduel {

namespace {

// Room left and right of the texts, and under the last one.
constexpr int kTextMargin = 8;

} // namespace

QVBoxLayout* fieldColumn(QWidget* window, QWidget* field) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, kTextMargin);
    column->addWidget(field, 1); // the field takes whatever room the texts leave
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
    return label;
}

void openAtDefaultSize(QWidget* window, ScaledField* field) {
    // As wide as the longest line of the texts, so that none wraps.
    int widest = 0;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QMargins margins = label->contentsMargins();
        for (const QString& line : label->text().split(u'\n'))
            widest =
                std::max(widest, label->fontMetrics().horizontalAdvance(line) + margins.left() + margins.right() + 2);
    }
    qreal scale = ScaledField::kDefaultScale;
    QSize size;
    for (int round = 0; round < 4; ++round) {
        field->setDefaultScale(scale);
        const QSize hint = field->sizeHint();
        const int width = std::min(std::max(hint.width(), widest), kMaxOpenWidth);
        size = QSize(width, window->layout()->totalHeightForWidth(width));
        if (size.height() <= kMaxOpenHeight || scale <= 1)
            break;
        // The texts keep their height; the field gives up the rest.
        const int texts = size.height() - hint.height();
        scale = std::max<qreal>(1, qreal(kMaxOpenHeight - texts - 1) / design::kClientHeight);
    }
    window->resize(size);
}

void growToFit(QWidget* window) {
    int needed = window->layout()->totalHeightForWidth(window->width());
    if (const auto* field = window->findChild<ScaledField*>())
        needed -= field->sizeHint().height() - field->minimumSizeHint().height();
    if (window->height() < needed)
        window->resize(window->width(), needed);
}

bool fullScreenKey(QWidget* window, const QKeyEvent& event) {
    if (event.key() != Qt::Key_F11)
        return false;
    if (!event.isAutoRepeat())
        window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
    return true;
}

} // namespace tankduel
