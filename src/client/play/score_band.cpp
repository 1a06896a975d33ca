/*
 * Lays out the score as five runs (red name, red digits, colon, blue digits, blue name), each with
 * its own colour, relative size and glow. scoreText just joins the runs' texts. paintScoreBand
 * measures the runs at full size, shrinks them all by one common factor when they would overrun
 * the side margins, and centres them. It draws a glow disc behind a glowing digit, dims every run
 * when the score is not live, and adds a small italic "last known score" line for that state.
 */
#include "src/client/play/score_band.h"

#include "src/window/match_field.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/score_bar.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace tankduel {

namespace {

// Names are drawn at 62% of the digits' pixel size.
constexpr qreal kNamePart = 0.62; // a name's size, of the digits'
constexpr qreal kSideMargin = 8;  // design px left and right of the text
constexpr qreal kMarkPixels = 12;
constexpr QRgb kColon = 0xFF404040;
constexpr QRgb kMark = 0xFF505050;
constexpr QRgb kGlow = 0xFFFFE680;

struct Run {
    QString text;
    QRgb colour;
    qreal size; // of the digits'
    qreal glow;
};

QFont runFont(qreal pixels) {
    QFont font = QGuiApplication::font();
    // At least one pixel, since a zero or negative pixel size is not valid for a font.
    font.setPixelSize(std::max(1, int(pixels)));
    font.setBold(true);
    return font;
}

QString number(std::int32_t value, ScoreShown::State state) {
    // An unknown score shows "-" on both sides, whatever the numbers hold.
    return state == ScoreShown::State::Unknown ? QStringLiteral("-") : QString::number(value);
}

std::vector<Run> runsOf(const ScoreShown& s) {
    const QRgb red = MatchField::kRedLabel, blue = MatchField::kBlueLabel;
    return {{QStringLiteral("Red "), red, kNamePart, 0},
            {number(s.red, s.state), red, 1, s.redGlow},
            {QStringLiteral(" : "), kColon, 1, 0},
            {number(s.blue, s.state), blue, 1, s.blueGlow},
            {QStringLiteral(" Blue"), blue, kNamePart, 0}};
}

} // namespace

QRectF scoreBand() {
    return QRectF(0, 0, design::kClientWidth, design::kFieldTop);
}

QString scoreText(const ScoreShown& score) {
    QString text;
    for (const Run& run : runsOf(score))
        text += run.text;
    return text;
}

void paintScoreBand(QPainter& painter, const ScoreShown& score) {
    const QRectF band = scoreBand();
    painter.save();
    painter.fillRect(band, QColor::fromRgba(ScoreBar::kFill));
    painter.fillRect(QRectF(band.left(), band.bottom() - 1, band.width(), 1), QColor::fromRgba(ScoreBar::kBorder));

    std::vector<Run> runs = runsOf(score);
    // Narrowed as a whole when long scores would not fit across.
    qreal width = 0;
    for (const Run& run : runs)
        width += QFontMetricsF(runFont(kScoreDigitPixels * run.size)).horizontalAdvance(run.text);
    // Example: runs measuring 1200 with 784 pixels free between the margins give fit 0.653. The
    // factor never exceeds 1, so text is never enlarged.
    const qreal fit = std::min(1.0, (band.width() - 2 * kSideMargin) / width);
    const QFontMetricsF digits(runFont(kScoreDigitPixels * fit));
    // Puts the baseline half a cap height below the band's middle, so capital-height digits sit
    // centred vertically.
    const qreal baseline = band.center().y() + (digits.capHeight()) / 2;
    qreal x = band.center().x() - width * fit / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Run& run : runs) {
        const QFont font = runFont(kScoreDigitPixels * run.size * fit);
        const qreal advance = QFontMetricsF(font).horizontalAdvance(run.text);
        if (run.glow > 0) {
            QColor glow = QColor::fromRgba(kGlow);
            // The glow's opacity follows the glow strength, clamped to 0..1.
            glow.setAlphaF(float(std::clamp(run.glow, 0.0, 1.0)));
            painter.setPen(Qt::NoPen);
            painter.setBrush(glow);
            // The disc grows from 0.8 to 1.0 cap heights as the glow goes from 0 to 1. It is
            // centred over the run's middle, half a cap height above the baseline.
            const qreal r = digits.capHeight() * (0.8 + 0.2 * run.glow);
            painter.drawEllipse(QPointF(x + advance / 2, baseline - digits.capHeight() / 2), r, r);
        }
        QColor colour = QColor::fromRgba(run.colour);
        // Both LastKnown and Unknown are drawn at 55% opacity.
        if (score.state != ScoreShown::State::Live)
            colour.setAlphaF(0.55f);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(QPointF(x, baseline), run.text);
        x += advance;
    }
    if (score.state == ScoreShown::State::LastKnown) {
        QFont mark = runFont(kMarkPixels);
        mark.setBold(false);
        mark.setItalic(true);
        painter.setFont(mark);
        painter.setPen(QColor::fromRgba(kMark));
        // The mark sits in a strip 1.3 mark heights tall at the band's top, centred across.
        painter.drawText(QRectF(band.left(), band.top() + 1, band.width(), kMarkPixels * 1.3), Qt::AlignCenter,
                         QStringLiteral("last known score"));
    }
    painter.restore();
}

} // namespace tankduel
