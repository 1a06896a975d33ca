// What a score label shows when its text does not fit its box.

#include "src/window/score_label.h"

#include <QApplication>
#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace tankduel {
namespace {

constexpr QChar kEllipsis(0x2026);

TEST(LabelLines, WrapsAtWordsAndElidesWhatDoesNotFit) {
    const QFont font = QApplication::font();
    const QFontMetricsF metrics(font);
    const QSize box(120, 32); // room for two lines of the standard font
    ASSERT_GE(int(box.height() / metrics.lineSpacing()), 2);
    ASSERT_LT(int(box.height() / metrics.lineSpacing()), 3);

    struct Case {
        const char* name;
        QString text;
        std::vector<QString> lines; // empty: only checked for the ellipsis
        bool ellipsis;
    };
    const QString longWord(40, u'7');
    const QString manyWords = QStringLiteral("12345 ").repeated(20).trimmed();
    const Case cases[] = {
        {"a score", "0", {"0"}, false},
        {"the lowest score", "-2147483648", {"-2147483648"}, false},
        {"words that fit", "first second", {"first second"}, false},
        {"one word too long", longWord, {}, true},
        {"more lines than fit", manyWords, {}, true},
    };
    for (const Case& c : cases) {
        const std::vector<QString> lines = labelLines(c.text, font, box);
        SCOPED_TRACE(c.name);
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines);
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(int(lines.size()), 2);
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), box.width()) << line.toStdString();
        EXPECT_EQ(lines.back().endsWith(kEllipsis), c.ellipsis) << lines.back().toStdString();
        // the shown text is the start of the label's text
        QString shown;
        for (const QString& line : lines)
            shown += line + u' ';
        shown = shown.trimmed();
        if (shown.endsWith(kEllipsis))
            shown.chop(1);
        EXPECT_TRUE(c.text.simplified().startsWith(shown.simplified())) << shown.toStdString();
    }

    // wrapping at a word boundary, as a narrow box shows
    const std::vector<QString> wrapped = labelLines("11 22", font, QSize(int(metrics.horizontalAdvance("11 2")), 32));
    EXPECT_EQ(wrapped, (std::vector<QString>{"11", "22"}));
}

} // namespace
} // namespace tankduel
