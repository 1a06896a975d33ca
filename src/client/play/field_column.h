#pragma once
// The column the play and watch windows share: the field on top, a rule like
// the score bar's border, then the texts, wrapped at the field's width.

class QLabel;
class QVBoxLayout;
class QWidget;

namespace tankduel {

// Lays out `window` as the column with `field` on top; the caller adds the
// texts.
QVBoxLayout* fieldColumn(QWidget* window, QWidget* field);

// A text for under the field: wrapped, and as wide as the field.
QLabel* textLabel(QWidget* parent);

// A connection's status: a text with room for a reason and its hint (three
// lines) without growing the window.
QLabel* statusLabel(QWidget* parent);

// Grows the window when its wrapped texts need more height: its minimum
// height leaves them out, so it would squeeze them over the field instead.
void growToFit(QWidget* window);

} // namespace tankduel
