#pragma once
// The column the play and watch windows share: the field on top, taking the
// room the window has, a rule like the score bar's border, then the texts,
// wrapped at the window's width; and what both windows do with it: open at
// a size a laptop's screen holds, and go full screen and back (F11).

class QKeyEvent;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace tankduel {

class ScaledField;

// The most a window opens at, its texts included (a 1366 by 768 screen
// holds it with a title bar and a panel).
inline constexpr int kMaxOpenWidth = 1280;
inline constexpr int kMaxOpenHeight = 700;

// Lays out `window` as the column with `field` on top; the caller adds the
// texts.
QVBoxLayout* fieldColumn(QWidget* window, QWidget* field);

// A text for under the field: wrapped, and as wide as the window.
QLabel* textLabel(QWidget* parent);

// A connection's status: a text, top-aligned.
QLabel* statusLabel(QWidget* parent);

// Sizes the window to open with the field at ScaledField::kDefaultScale, or
// smaller down to the design's size where its texts would make it taller
// than kMaxOpenHeight.
void openAtDefaultSize(QWidget* window, ScaledField* field);

// Grows the window when its wrapped texts need more height than the field
// can give up.
void growToFit(QWidget* window);

// F11 toggles full screen; true when the key was that.
bool fullScreenKey(QWidget* window, const QKeyEvent& event);

} // namespace tankduel
