#pragma once
// A score label (`Label1`, `Label2`): text without background or border in a
// fixed colour and the application font, left-aligned and vertically centred
// in its box. The text wraps at word boundaries; what does not fit, across or
// down, is cut at a character and ends with an ellipsis.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

namespace tankduel {

// The lines shown for `text` in a box of `size`: wrapped at word boundaries;
// a line too wide, and the last line when more text follows than fits down,
// cut at a character and ended with an ellipsis. At least one line.
std::vector<QString> labelLines(const QString& text, const QFont& font, QSize size);

class ScoreLabel : public QWidget {
public:
    ScoreLabel(QWidget* parent, QColor colour, const QString& text);

    QString text() const { return text_; }
    // Repaints only when the text differs from the shown one.
    void setText(const QString& text);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    QString text_;
};

} // namespace tankduel
