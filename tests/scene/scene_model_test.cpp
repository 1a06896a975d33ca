// The scene model: design start state, stores without clamping or rounding,
// the angle epsilon, and the change callback that drives repaints.

#include "src/window/scene/scene_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tankduel {
namespace {

// Counts the model's change notifications, so each test can check exactly when the callback fires.
class SceneModelTest : public ::testing::Test {
protected:
    SceneModelTest() {
        // Set in the constructor, so the count covers every change a test makes, from the model's
        // design state on.
        model.setOnChanged([this] { ++notifications; });
    }
    // Writes the held angle and then the next one in two separate changes, so the next value is
    // compared against the stored one, not against the design 0.
    float angleAfter(float held, float next) {
        model.change().setAngle(Element::RedShell, held);
        model.change().setAngle(Element::RedShell, next);
        return model.peek()[Element::RedShell].angle;
    }

    SceneModel model;
    int notifications = 0;
};

TEST_F(SceneModelTest, StartsAtTheDesignPlaces) {
    struct Case {
        Element id;
        ElementState state;
    };
    const Case cases[] = {
        {Element::RedTank, {8, 128, 30, 30, 0, true}},
        {Element::BlueTank, {280, 128, 30, 30, 0, true}},
        {Element::RedShell, {248, 184, 10, 15, 0, false}},
        {Element::BlueShell, {120, 160, 10, 15, 0, false}},
    };
    const SceneSnapshot s = model.peek();
    for (const Case& c : cases) {
        const ElementState& e = s[c.id];
        SCOPED_TRACE(c.id.index());
        EXPECT_EQ(e.x, c.state.x);
        EXPECT_EQ(e.y, c.state.y);
        EXPECT_EQ(e.width, c.state.width);
        EXPECT_EQ(e.height, c.state.height);
        EXPECT_EQ(e.angle, 0);
        EXPECT_EQ(e.visible, c.state.visible);
    }
    EXPECT_EQ(s.edit1, "");
    EXPECT_EQ(s.label1, 0);
    EXPECT_EQ(s.label2, 0);
}

// The values include infinities, tiny and huge magnitudes, and angles beyond ±360; each must come
// back bit for bit, and position writes must leave width and height alone.
TEST_F(SceneModelTest, StoresPositionsAndAnglesUnchanged) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (float v : {309.5f, -0.25f, 1e-7f, 3.4e38f, inf, -inf, 370.0f, -725.5f}) {
        {
            auto change = model.change();
            change.setX(Element::BlueTank, v);
            change.setY(Element::BlueTank, -v);
            change.setAngle(Element::BlueTank, v);
        }
        const ElementState e = model.peek()[Element::BlueTank];
        EXPECT_EQ(e.x, v);
        EXPECT_EQ(e.y, -v);
        EXPECT_EQ(e.angle, v) << "not reduced modulo 360";
        EXPECT_EQ(e.width, 30);
        EXPECT_EQ(e.height, 30);
    }
}

TEST_F(SceneModelTest, AngleWithinEpsilonKeepsTheHeldOne) {
    struct Case {
        float held, next, kept;
    };
    // The threshold is an absolute difference of 0.0001: 45 then 45.00005 differs by 0.00005 and
    // keeps 45, while 45.0002 differs by 0.0002 and replaces it.
    const Case cases[] = {
        {45, 45.00005f, 45},
        {45, 44.99995f, 45},
        {45, 45.0002f, 45.0002f},
        {0, 0.0001f, 0}, // 0.0001f lies just below 0.0001
        {0, std::nextafter(0.0001f, 1.0f), std::nextafter(0.0001f, 1.0f)},
        {0, -0.00009f, 0},
        {359.99995f, 0, 0}, // near in turn, not in value
        {1e30f, 1e30f, 1e30f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(angleAfter(c.held, c.next), c.kept) << c.held << " then " << c.next;
}

// A snapshot arms the notification; the first change then fires it once, and later changes stay
// silent until the next snapshot. Here setX fires (1), setY does not, setX to 11 does not, and
// setLabel after the snapshot fires (2).
TEST_F(SceneModelTest, NotifiesOnlyTheFirstChangeAfterASnapshot) {
    model.snapshot();
    model.change().setX(Element::RedTank, 10);
    model.change().setY(Element::RedTank, 20);
    EXPECT_EQ(notifications, 1);
    model.peek(); // a peek does not re-arm
    model.change().setX(Element::RedTank, 11);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(model.snapshot()[Element::RedTank].x, 11);
    model.change().setLabel(Side::Red, 1);
    EXPECT_EQ(notifications, 2);
}

// Each write matches the stored state: the design place (8, 128), an angle within epsilon of 0,
// and a tank that is already visible. So the model is left unchanged and nothing fires.
TEST_F(SceneModelTest, EditsThatChangeNothingDoNotNotify) {
    model.snapshot();
    {
        auto change = model.change();
        change.setX(Element::RedTank, 8);
        change.setY(Element::RedTank, 128);
        change.setAngle(Element::RedTank, 0.00005f);
        change.makeVisible(Element::RedTank);
    }
    EXPECT_EQ(notifications, 0);
    // The same line written again still counts: the user may have typed.
    model.change().setEdit1Text("");
    EXPECT_EQ(notifications, 1);
}

// The version rises on every text write, even the same text twice: first + 2.
TEST_F(SceneModelTest, EveryWriteOfTheFieldRaisesItsVersion) {
    const auto first = model.peek().edit1Version;
    model.change().setEdit1Text("108 60;90");
    model.change().setEdit1Text("108 60;90");
    const SceneSnapshot s = model.peek();
    EXPECT_EQ(s.edit1, "108 60;90");
    EXPECT_EQ(s.edit1Version, first + 2);
}

// The watch stream's copy: the match as peek() has it, without the last line.
TEST_F(SceneModelTest, PeekMatchCopiesAllButTheLastLine) {
    {
        auto change = model.change();
        change.setX(Element::RedTank, 108);
        change.setY(Element::RedTank, 60);
        change.setAngle(Element::BlueShell, 90);
        change.setCounters(3, 4);
        change.setEdit1Text("21290 140;0");
    }
    // Re-arming here shows that peekMatch, like peek, neither depends on nor disturbs the
    // notification state.
    model.snapshot(); // the notification is re-armed, as the window's paint does
    const SceneSnapshot all = model.peek(), match = model.peekMatch();
    EXPECT_EQ(all.edit1, "21290 140;0");
    EXPECT_EQ(match.edit1, "");
    // Only the text is blanked; its version is kept, so a reader can still tell that a line was
    // written.
    EXPECT_EQ(match.edit1Version, all.edit1Version);
    for (int i = 0; i < kElementCount; ++i) {
        EXPECT_EQ(match.elements[i].x, all.elements[i].x) << i;
        EXPECT_EQ(match.elements[i].y, all.elements[i].y) << i;
        EXPECT_EQ(match.elements[i].angle, all.elements[i].angle) << i;
        EXPECT_EQ(match.elements[i].visible, all.elements[i].visible) << i;
    }
    EXPECT_EQ(match.red, 3);
    EXPECT_EQ(match.blue, 4);
    EXPECT_EQ(match.label1, all.label1);
    EXPECT_EQ(match.label2, all.label2);
}

// Whether the lines written since the last snapshot were not all the same
// text; a change may write several, of which only the last is held.
TEST_F(SceneModelTest, NotesWhetherTheLinesSinceTheLastSnapshotDiffered) {
    using Change = std::vector<std::string_view>; // its lines in order
    struct Case {
        const char* what;
        std::vector<Change> changes;
        bool differed;
    };
    const Case cases[] = {
        {"nothing written", {}, false},
        {"one line", {{"b"}}, false},
        {"one line again", {{"b"}, {"b"}}, false},
        {"the same line in one change", {{"b", "b", "b"}}, false},
        {"two lines", {{"b"}, {"c"}}, true},
        {"two lines in one change", {{"b", "c"}}, true},
        {"back to the first", {{"b"}, {"c"}, {"b"}}, true},
        {"back to the first in one change", {{"b", "c", "b"}}, true},
        {"a change, then the line it overwrote", {{"c", "b"}, {"b"}}, true},
        {"a prefix", {{"b"}, {"bb"}}, true},
        {"the empty line", {{"b", ""}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Before each case, "a" is held from before the snapshot. Since "one line" ("b") still
        // gives false, only lines written after the snapshot are compared with each other, never
        // with the text held before it.
        model.change().setEdit1Text("a"); // held from before the snapshot
        model.snapshot();
        for (const Change& lines : c.changes) {
            auto change = model.change();
            // The last line of a change becomes the held text; the earlier ones are only noted as
            // overwritten, yet they still count towards the flag.
            change.setEdit1Text(lines.back());
            for (std::size_t i = 0; i + 1 < lines.size(); ++i)
                change.noteOverwrittenEdit1Text(lines[i]);
        }
        EXPECT_EQ(model.peek().edit1LinesDiffered, c.differed) << "a peek does not reset it";
        const SceneSnapshot s = model.snapshot();
        EXPECT_EQ(s.edit1LinesDiffered, c.differed);
        EXPECT_EQ(s.edit1, c.changes.empty() ? "a" : c.changes.back().back());
        EXPECT_FALSE(model.snapshot().edit1LinesDiffered) << "each snapshot starts afresh";
    }
}

// Lengths straddle multiples of 8, and every byte position is altered in turn, so no position at
// any length may be skipped by the comparison.
TEST(SameText, EveryByteCountsAtEveryLength) {
    for (std::size_t n : {0, 1, 7, 8, 9, 11, 15, 16, 17, 24, 31, 32, 33, 100}) {
        SCOPED_TRACE(n);
        std::string a;
        for (std::size_t i = 0; i < n; ++i)
            a += char('0' + i % 43);
        const std::string copy = a; // same bytes elsewhere
        EXPECT_TRUE(sameText(a, copy));
        for (std::size_t at = 0; at < n; ++at) {
            std::string other = a;
            // XOR with 0x40 changes exactly one bit, so the copy differs in that byte alone.
            other[at] ^= 0x40;
            EXPECT_FALSE(sameText(a, other)) << "differs at " << at;
        }
        EXPECT_FALSE(sameText(a, a + '0')) << "one is a prefix of the other";
        EXPECT_FALSE(sameText(a + '0', a));
    }
}

// The change callback runs outside the lock; whatever it throws stays in the
// model, and the model does not wait for a refresh that was never queued.
TEST_F(SceneModelTest, AFailedNotificationIsRetriedByTheNextChange) {
    int calls = 0;
    // Throws only on the first call, so the test can tell a failed notification from a later
    // successful one.
    model.setOnChanged([&] {
        if (++calls == 1)
            throw std::runtime_error("no room to queue the refresh");
    });
    model.snapshot();
    // The exception does not reach the writer, and the write itself is kept.
    EXPECT_NO_THROW(model.change().setX(Element::RedTank, 10));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(model.peek()[Element::RedTank].x, 10) << "the change itself stays";
    // Because the first notification failed, the model stays armed and the next change calls
    // again.
    model.change().setX(Element::RedTank, 11);
    EXPECT_EQ(calls, 2) << "the next change notifies again";
    model.change().setX(Element::RedTank, 12);
    // After a call that succeeds, the usual rule applies: nothing more until a snapshot re-arms
    // it.
    EXPECT_EQ(calls, 2) << "and then waits for the snapshot as ever";
    model.snapshot();
    model.change().setX(Element::RedTank, 13);
    EXPECT_EQ(calls, 3);
}

// Showing is sticky: a later position write does not hide the marker, and the other shell stays
// hidden.
TEST_F(SceneModelTest, MarkersStayVisibleOnceShown) {
    model.change().makeVisible(Element::BlueShell);
    model.change().setX(Element::BlueShell, 1);
    EXPECT_TRUE(model.peek()[Element::BlueShell].visible);
    EXPECT_FALSE(model.peek()[Element::RedShell].visible);
}

// Workers change the scene while the UI copies it: every copy is of whole
// changes, and the last change is never missed by the callback.
TEST(SceneModelThreads, CopiesSeeWholeChangesAndTheLastOneNotifies) {
    SceneModel model;
    std::atomic<int> notified{0};
    model.setOnChanged([&] { ++notified; });
    constexpr int kChanges = 20000;
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w)
        workers.emplace_back([&] {
            // Each change writes x = i and y = -i together under one change, so any whole copy has
            // x == -y.
            for (int i = 1; i <= kChanges; ++i) {
                auto change = model.change();
                change.setX(Element::RedTank, float(i));
                change.setY(Element::RedTank, float(-i));
            }
        });
    int torn = 0;
    for (int i = 0; i < 2000; ++i) {
        const ElementState e = model.snapshot()[Element::RedTank];
        // A copy is torn when x and -y disagree, except for the untouched design state (x 8, y
        // 128), which a copy may catch before either worker's first change.
        torn += e.x != -e.y && e.x != 8;
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(torn, 0);
    // With the workers done, a snapshot re-arms the callback, and the one change after it must
    // fire it exactly once.
    const int before = notified;
    model.snapshot();
    model.change().setX(Element::RedTank, 0.5f);
    EXPECT_EQ(notified, before + 1);
}

} // namespace
} // namespace tankduel
