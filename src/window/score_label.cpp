/*
 * Turns a score label's text into drawn lines. labelLines wraps the text with QTextLayout to the
 * box width, stops at the number of lines that fit down, and elides each line. ScoreLabel keeps a
 * fixed colour and the text, and asks for a repaint only when setText brings a change. paintEvent
 * then draws those lines as one block, starting at the left edge and centred vertically in the
 * box.
 */
#include "src/window/score_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tankduel {

std::vector<QString> labelLines(const QString& text, const QFont& font, QSize size) {
    const QFontMetricsF metrics(font);
    const qreal width = size.width();
    // The box always gets at least one line, even when it is shorter than one line spacing. For
    // example, a height of 40 with a spacing of 15 gives floor(2.67) = 2 lines.
    const int maxLines = std::max(1, int(std::floor(size.height() / metrics.lineSpacing())));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<QString> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last line that fits down takes the rest of the text, so that
        // the ellipsis shows that something is left out.
        const bool last = int(lines.size()) + 1 == maxLines;
        QString part = last ? text.mid(line.textStart()) : text.mid(line.textStart(), line.textLength());
        // Trailing spaces left at a wrap point are dropped, so they neither take width nor push
        // the ellipsis away from the last word.
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        // The rest of the text taken by the last line may still hold line breaks; each line is
        // drawn as a single run, so they become spaces.
        part.replace(u'\n', u' ');
        lines.push_back(metrics.elidedText(part, Qt::ElideRight, width));
        if (last)
            break;
    }
    layout.endLayout();
    return lines;
}

ScoreLabel::ScoreLabel(QWidget* parent, QColor colour, const QString& text)
    : QWidget(parent), colour_(colour), text_(text) {}

void ScoreLabel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    update();
}

void ScoreLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty())
        return;
    QPainter painter(this);
    if (!painter.isActive())
        return; // a paint event sent outside Qt's paint cycle
    painter.setPen(colour_);
    const QFontMetricsF metrics(font());
    const qreal spacing = metrics.lineSpacing();
    const std::vector<QString> lines = labelLines(text_, font(), size());
    // The block spans n line spacings less the leading under the last line. That keeps the
    // centring even: with spacing 15, leading 1 and 2 lines, the block is 29 high.
    const qreal blockHeight = spacing * lines.size() - metrics.leading();
    qreal baseline = (height() - blockHeight) / 2 + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(0, baseline), line);
        baseline += spacing;
    }
}

} // namespace tankduel
