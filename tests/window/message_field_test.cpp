// The message field shows each written line exactly, one character per byte,
// and writing the text it already holds changes nothing, not even the user's
// selection.

#include "scene_fixture.h"

#include "window/line_text.h"

#include <string>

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
        {"NUL kept", "1\0000 5"s, text(u"1\u0000" "0 5"sv)},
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

TEST_F(MessageFieldTest, RefreshWithoutANewLineLeavesTheUsersText) {
    show("108 60;90");
    field().setText("my own text");
    model.edit().setLabel1(3); // a change elsewhere in the scene
    view->refreshNow();
    EXPECT_EQ(field().text(), "my own text");
    EXPECT_EQ(view->Label1->text(), "3");
}

} // namespace
} // namespace tankduel::testing
