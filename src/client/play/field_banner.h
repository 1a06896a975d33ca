#pragma once
// A large message centred over a field: a title, and under it a few lines of
// detail, on a card readable from across a room; the field under it may be
// dimmed. It covers its parent (the scaled field) and sizes its text from
// its own height, so it reads alike at every window size. Mouse clicks pass
// through to the field. The play and watch windows show why they are not
// connected with it; any other announcement over the field (a winner, a
// notice) can use it the same way. UI thread only.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tankduel {

class FieldBanner : public QWidget {
public:
    enum class Dim { No, Yes };
    static constexpr QRgb kCard = 0xFFFFFFFF;
    static constexpr QRgb kNoticeCard = 0xFFFFE680;
    static constexpr QRgb kWash = 0x8C000000; // the dimming, over the field

    explicit FieldBanner(QWidget* field);

    // Shows the message (detail lines split at '\n'), replacing any shown.
    void showMessage(const QString& title, const QString& detail, Dim dim, QRgb card = kCard);
    void clear();

    bool shown() const { return !title_.isEmpty(); }
    bool dims() const { return shown() && dim_ == Dim::Yes; }
    QString title() const { return title_; }
    QString detail() const { return detail_; }
    // Where the card stands, in this widget; empty while nothing shows.
    QRect cardRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Fonts {
        QFont title, detail;
    };
    // Sized from the height, narrowed where a line would not fit across.
    Fonts fonts() const;
    QStringList detailLines() const;

    QString title_;
    QString detail_;
    Dim dim_ = Dim::No;
    QRgb card_ = kCard;
};

} // namespace tankduel
