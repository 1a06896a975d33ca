#include "src/client/play/field_banner.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace tankduel {

namespace {

// Text heights as parts of the field's height: the title about a twelfth,
// large enough to read from a few metres at full screen.
constexpr qreal kTitlePart = 1.0 / 11;
constexpr qreal kDetailPart = 1.0 / 26;
constexpr qreal kCardWidthPart = 0.9; // at most, of the field's width

QFont sized(QFont font, qreal pixels, bool bold) {
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(bold);
    return font;
}

} // namespace

FieldBanner::FieldBanner(QWidget* field) : QWidget(field) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FieldBanner::showMessage(const QString& title, const QString& detail, Dim dim, QRgb card) {
    if (title == title_ && detail == detail_ && dim == dim_ && card == card_ && isVisibleTo(parentWidget()))
        return;
    title_ = title;
    detail_ = detail;
    dim_ = dim;
    card_ = card;
    setVisible(!title.isEmpty());
    raise();
    update();
}

void FieldBanner::clear() {
    title_.clear();
    detail_.clear();
    hide();
}

QFont FieldBanner::titleFont() const {
    return sized(font(), height() * kTitlePart, true);
}

QFont FieldBanner::detailFont() const {
    return sized(font(), height() * kDetailPart, false);
}

QRect FieldBanner::cardRect() const {
    if (!shown())
        return {};
    const QFontMetricsF title(titleFont()), detail(detailFont());
    const qreal widest = width() * kCardWidthPart;
    const QStringList lines = detail_.isEmpty() ? QStringList() : detail_.split(u'\n');
    qreal textWidth = title.horizontalAdvance(title_);
    for (const QString& line : lines)
        textWidth = std::max(textWidth, detail.horizontalAdvance(line));
    const qreal pad = detail.height();
    const qreal w = std::min(widest, textWidth + 2 * pad);
    const qreal h = title.height() + lines.size() * detail.lineSpacing() + 1.5 * pad;
    return QRectF((width() - w) / 2, (height() - h) / 2, w, h).toAlignedRect();
}

void FieldBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive() || !shown())
        return;
    if (dim_ == Dim::Yes)
        painter.fillRect(rect(), QColor::fromRgba(kWash));
    const QRect card = cardRect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, height() / 240.0)));
    painter.setBrush(QColor::fromRgba(card_));
    const qreal round = height() / 60.0;
    painter.drawRoundedRect(QRectF(card), round, round);

    const QFont titleFont = this->titleFont(), detailFont = this->detailFont();
    const QFontMetricsF title(titleFont), detail(detailFont);
    const qreal pad = detail.height();
    const QRectF inside = QRectF(card).adjusted(pad / 2, pad * 0.75, -pad / 2, 0);
    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(inside.left(), inside.top(), inside.width(), title.height()), Qt::AlignCenter,
                     title.elidedText(title_, Qt::ElideRight, inside.width()));
    painter.setFont(detailFont);
    qreal top = inside.top() + title.height();
    for (const QString& line : detail_.isEmpty() ? QStringList() : detail_.split(u'\n')) {
        painter.drawText(QRectF(inside.left(), top, inside.width(), detail.lineSpacing()), Qt::AlignCenter,
                         detail.elidedText(line, Qt::ElideRight, inside.width()));
        top += detail.lineSpacing();
    }
}

} // namespace tankduel
