#pragma once
// The score bar `Panel1`: an opaque fill with a 1-pixel border along the
// inside of its edges, and no text of its own; it carries the score labels.

#include <QColor>
#include <QWidget>

namespace tankduel {

class ScoreBar : public QWidget {
public:
    static constexpr QRgb kFill = 0xFFF0F0F0;
    static constexpr QRgb kBorder = 0xFFCCCCCC;

    explicit ScoreBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tankduel
