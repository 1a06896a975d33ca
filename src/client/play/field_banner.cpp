/*
 * Draws a centred card with a bold title and detail lines over its parent, optionally over a dark
 * wash covering it all. Text sizes come from the widget's height. fonts() shrinks title and detail
 * by the same factor when the widest line would not fit 90% of the width. cardRect() and
 * paintEvent() both recompute the fonts and metrics, so the card they measure and draw is the
 * same. An empty title hides the banner, which is also what shown() tests.
 */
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
// The card never grows past this fraction; longer text is narrowed by fonts() and then elided when
// painted.
constexpr qreal kCardWidthPart = 0.9; // at most, of the field's width

// Truncates to whole pixels, at least 1, so a very small widget still gets a valid font.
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
    // A repeat of the message already visible returns before raise() and update(), so it costs no
    // repaint.
    if (title == title_ && detail == detail_ && dim == dim_ && card == card_ && isVisibleTo(parentWidget()))
        return;
    title_ = title;
    detail_ = detail;
    dim_ = dim;
    card_ = card;
    // An empty title hides the widget; the fields are still set, so shown() turns false too.
    setVisible(!title.isEmpty());
    raise();
    update();
}

void FieldBanner::clear() {
    title_.clear();
    detail_.clear();
    hide();
}

QStringList FieldBanner::detailLines() const {
    return detail_.isEmpty() ? QStringList() : detail_.split(u'\n');
}

FieldBanner::Fonts FieldBanner::fonts() const {
    // E.g. at a height of 520, the title is int(520/11) = 47 px and the detail int(520/26) = 20
    // px.
    Fonts f{sized(font(), height() * kTitlePart, true), sized(font(), height() * kDetailPart, false)};
    // Narrowed as a whole where the longest line would not fit across.
    qreal widest = QFontMetricsF(f.title).horizontalAdvance(title_);
    const QFontMetricsF detail(f.detail);
    for (const QString& line : detailLines())
        widest = std::max(widest, detail.horizontalAdvance(line));
    // The room across is 90% of the width less one detail-line height of padding on each side.
    const qreal room = width() * kCardWidthPart - 2 * detail.height();
    // The widest > 0 test guards the division for an empty title and no detail.
    if (widest > room && widest > 0) {
        // E.g. a room of 400 and a widest line of 500 give 0.8: the title becomes int(47.27 * 0.8)
        // = 37 px.
        const qreal fit = room / widest;
        f = {sized(font(), height() * kTitlePart * fit, true), sized(font(), height() * kDetailPart * fit, false)};
    }
    return f;
}

QRect FieldBanner::cardRect() const {
    if (!shown())
        return {};
    const Fonts f = fonts();
    const QFontMetricsF title(f.title), detail(f.detail);
    const QStringList lines = detailLines();
    qreal textWidth = title.horizontalAdvance(title_);
    for (const QString& line : lines)
        textWidth = std::max(textWidth, detail.horizontalAdvance(line));
    const qreal pad = detail.height();
    // Width is the text plus padding, capped at 90% of the widget.
    const qreal w = std::min(width() * kCardWidthPart, textWidth + 2 * pad);
    // Height holds the title, one line spacing per detail line, and 1.5 pads: 0.75 above the title
    // (see paintEvent) and the rest under the last line.
    const qreal h = title.height() + lines.size() * detail.lineSpacing() + 1.5 * pad;
    return QRectF((width() - w) / 2, (height() - h) / 2, w, h).toAlignedRect();
}

void FieldBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!painter.isActive() || !shown())
        return;
    // The wash covers the whole widget, not only the card.
    if (dim_ == Dim::Yes)
        painter.fillRect(rect(), QColor::fromRgba(kWash));
    const QRect card = cardRect();
    painter.setRenderHint(QPainter::Antialiasing);
    // The border thickens with the widget's height, never under 1 px.
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, height() / 240.0)));
    painter.setBrush(QColor::fromRgba(card_));
    const qreal round = height() / 60.0;
    painter.drawRoundedRect(QRectF(card), round, round);

    const Fonts f = fonts();
    const QFontMetricsF title(f.title), detail(f.detail);
    const qreal pad = detail.height();
    // The text area is inset half a pad on each side and 0.75 pad from the top, matching the
    // height cardRect() allowed.
    const QRectF inside = QRectF(card).adjusted(pad / 2, pad * 0.75, -pad / 2, 0);
    painter.setPen(Qt::black);
    painter.setFont(f.title);
    painter.drawText(QRectF(inside.left(), inside.top(), inside.width(), title.height()), Qt::AlignCenter,
                     title.elidedText(title_, Qt::ElideRight, inside.width()));
    painter.setFont(f.detail);
    qreal top = inside.top() + title.height();
    for (const QString& line : detailLines()) {
        painter.drawText(QRectF(inside.left(), top, inside.width(), detail.lineSpacing()), Qt::AlignCenter,
                         detail.elidedText(line, Qt::ElideRight, inside.width()));
        top += detail.lineSpacing();
    }
}

} // namespace tankduel
