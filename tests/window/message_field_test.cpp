// The message field shows each written line exactly, one character per byte,
// and writing the text it already holds changes nothing, not even the user's
// selection; a differing text replaces it, also when later lines of the same
// refresh are equal to the held text again.

#include "src/window/line_text.h"
#include "tests/support/server_lines.h"
#include "tests/window/scene_fixture.h"

#include <string>
#include <vector>

namespace tankduel::testing {
namespace {

using namespace std::literals;

QString text(std::u16string_view v) {
    return QString(reinterpret_cast<const QChar*>(v.data()), qsizetype(v.size()));
}

class MessageFieldTest : public SceneFixture {
protected:
    QLineEdit& field() { return *view->Edit1; }
    void show(std::string_view line) {
        writeLine(line);
        view->refreshNow();
    }
};

TEST_F(MessageFieldTest, ShowsEachLineExactly) {
    struct Case {
        const char* name;
        std::string line;
        QString text;
    };
    const Case cases[] = {
        {"position line", "108 60;90", text(u"108 60;90"sv)},
        {"NUL kept", "1\0000 5"s,
         text(u"1\u0000"
              "0 5"sv)},
        {"high bytes", "a\x80\xff", text(u"a\uFFFD\uFFFD"sv)},
        {"UTF-8 is not decoded", "\xd0\xa1", text(u"\uFFFD\uFFFD"sv)},
        {"controls kept", "a\tb\rc", text(u"a\tb\rc"sv)},
        {"surrounding blanks kept", "  x  ", text(u"  x  "sv)},
        {"longer than the default field limit", std::string(16384, '7'), QString(16384, u'7')},
        {"empty line empties", "", QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineToText(c.line), c.text) << c.name;
        show(c.line);
        EXPECT_EQ(field().text(), c.text) << c.name;
    }
}

TEST_F(MessageFieldTest, RewritingTheHeldTextKeepsTheSelection) {
    show("108 60;90");
    field().setSelection(4, 2);
    show("108 60;90");
    EXPECT_EQ(field().selectedText(), "60");
    EXPECT_EQ(field().selectionStart(), 4);

    // What the user typed counts as held: the same text from a client keeps it.
    field().setText("typed");
    field().setSelection(0, 3);
    show("typed");
    EXPECT_EQ(field().selectedText(), "typ");

    show("20 5;0");
    EXPECT_EQ(field().text(), "20 5;0");
    EXPECT_FALSE(field().hasSelectedText());
}

// Whatever reaches the model between two refreshes, the field ends as it
// would had every line been shown on its own.
TEST_F(MessageFieldTest, LinesBetweenTwoRefreshesEndAsIfEachWereShown) {
    using Batches = std::vector<std::vector<std::string_view>>;
    constexpr std::string_view held = "108 60;90", other = "11290 140;0", typed = "typed";
    struct Case {
        const char* what;
        bool userTyped; // the field holds `typed`, not the last line shown
        Batches batches;
        bool selectionKept;
        std::string_view text;
    };
    const Case cases[] = {
        {"the held line", false, {{held}}, true, held},
        {"the held line twice in a batch", false, {{held, held}}, true, held},
        {"the held line in two batches", false, {{held}, {held}}, true, held},
        {"another line", false, {{other}}, false, other},
        {"another line, then the held one, in a batch", false, {{other, held}}, false, held},
        {"another line, then the held one, in two batches", false, {{other}, {held}}, false, held},
        {"the held line, then another", false, {{held, other}}, false, other},
        {"another line twice", false, {{other}, {other}}, false, other},
        {"another line amid held ones", false, {{held, other, held}, {held}}, false, held},
        {"the typed text", true, {{typed}}, true, typed},
        {"the typed text twice, in two batches", true, {{typed}, {typed}}, true, typed},
        {"the shown line, then the typed text", true, {{held, typed}}, false, typed},
        {"the shown line, then the typed text, in two batches", true, {{held}, {typed}}, false, typed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(held);
        if (c.userTyped)
            field().setText(QString::fromUtf8(typed));
        field().setSelection(1, 3);
        const QString selected = field().selectedText();
        ASSERT_EQ(selected.size(), 3);

        for (const auto& batch : c.batches)
            applyLines(model, batch); // lines a connection took in together: one change
        view->refreshNow();

        EXPECT_EQ(field().text(), QString::fromUtf8(c.text));
        if (c.selectionKept) {
            EXPECT_EQ(field().selectedText(), selected);
            EXPECT_EQ(field().selectionStart(), 1);
            EXPECT_EQ(field().cursorPosition(), 4);
        } else {
            EXPECT_FALSE(field().hasSelectedText());
            EXPECT_EQ(field().cursorPosition(), 0) << "a new line shows from its start";
        }
    }
}

TEST_F(MessageFieldTest, RefreshWithoutANewLineLeavesTheUsersText) {
    show("108 60;90");
    field().setText("my own text");
    model.change().setLabel(Side::Red, 3); // a change elsewhere in the scene
    view->refreshNow();
    EXPECT_EQ(field().text(), "my own text");
    EXPECT_EQ(view->Label1->text(), "3");
}

} // namespace
} // namespace tankduel::testing
