#pragma once
// The score over the field, in the client's windows: "Red 2 : 0 Blue" across
// the band where the server's window has its message field and score bar,
// the names and digits in their sides' colours, the digits about a twelfth
// of the field's height. A score no longer current is marked "last known";
// one never known shows dashes.

#include "src/feed/element.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace tankduel {

struct ScoreShown {
    enum class State { Live, LastKnown, Unknown };
    std::int32_t red = 0;
    std::int32_t blue = 0;
    State state = State::Live;
    // 0..1: how strongly each side's digit glows (a hit just scored).
    qreal redGlow = 0;
    qreal blueGlow = 0;
};

// The band, in the field's design coordinates: across the top, as tall as
// the server's message field and score bar together.
QRectF scoreBand();

// "Red 2 : 0 Blue", or "Red - : - Blue" when never known.
QString scoreText(const ScoreShown& score);

// The digits' font size in design pixels, before any narrowing to fit.
inline constexpr qreal kScoreDigitPixels = 60;

// Paints the band in design coordinates (the painter's transform scales it).
void paintScoreBand(QPainter& painter, const ScoreShown& score);

} // namespace tankduel
