// The blocks of the watch stream, from copies of the scene: the snapshot,
// the change block of each kind of change (stored values compared bit for
// bit), the numbers as to_chars writes them, and the client's reader taking
// every block back to the same scene.

#include "src/watch/format/watch_block.h"
#include "src/watch/format/watch_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>

namespace tankduel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

using Edit = std::function<void(SceneModel::Change&)>;

// The Change lives only inside the braces, so it has ended before peek reads the scene back.
SceneSnapshot sceneAfter(const Edit& edit) {
    SceneModel scene;
    {
        SceneModel::Change change = scene.change();
        edit(change);
    }
    return scene.peek();
}

// Sets all three stored values of one element; visibility and scores are left untouched.
void place(SceneModel::Change& change, Element id, float x, float y, float angle) {
    change.setX(id, x);
    change.setY(id, y);
    change.setAngle(id, angle);
}

std::string snapshotOf(const SceneSnapshot& scene) {
    std::string block;
    appendSnapshotBlock(scene, block);
    return block;
}

// At the start the red tank stands at (8, 128), the blue tank at (280, 128), and both shells are
// hidden. A snapshot line is the element's two-byte kind, then "x y;angle". Lines go in the order
// red tank, red shell, blue tank, blue shell, whatever order the edit set them in, and end with "s
// RED BLUE" and an empty line.
TEST(WatchBlock, TheSnapshotHasBothTanksTheVisibleShellsAndTheScores) {
    struct Case {
        const char* name;
        Edit edit;
        const char* block;
    };
    const Case cases[] = {
        {"at the start: the shells hidden", [](SceneModel::Change&) {}, "108 128;0\n20280 128;0\ns 0 0\n\n"},
        {"a shell shown",
         [](SceneModel::Change& c) {
             place(c, Element::BlueShell, 40, 50.5f, -90);
             c.makeVisible(Element::BlueShell);
         },
         "108 128;0\n20280 128;0\n2140 50.5;-90\ns 0 0\n\n"},
        {"everything moved, both shells, scores",
         [](SceneModel::Change& c) {
             place(c, Element::RedTank, 100, 0.5f, 370);
             place(c, Element::BlueTank, -3, 1e20f, 0.25f);
             place(c, Element::RedShell, 290, 140, 90);
             place(c, Element::BlueShell, 20, 140, 270);
             c.makeVisible(Element::RedShell);
             c.makeVisible(Element::BlueShell);
             // Written as -2147483647 - 1 because 2147483648 does not fit in an int literal; the
             // block prints it as "-2147483648".
             c.setCounters(12, -2147483647 - 1);
         },
         "10100 0.5;370\n11290 140;90\n20-3 1e+20;0.25\n2120 140;270\ns 12 -2147483648\n\n"},
        {"a shell moved while hidden is not sent", [](SceneModel::Change& c) { place(c, Element::RedShell, 1, 2, 3); },
         "108 128;0\n20280 128;0\ns 0 0\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(snapshotOf(sceneAfter(c.edit)), c.block);
    }
}

// Only elements whose values changed are written, and each one as its whole line. In "the red
// tank's x", for example, only x moved, yet "100.5 128;0" carries y and angle too. When nothing
// visible changed, no block is made and nothing is appended.
TEST(WatchBlock, AChangeBlockHasWhatChangedInOrder) {
    struct Case {
        const char* name;
        Edit before, after;
        const char* block; // empty: no block
    };
    const Edit start = [](SceneModel::Change&) {};
    const Edit shellsShown = [](SceneModel::Change& c) {
        c.makeVisible(Element::RedShell);
        c.makeVisible(Element::BlueShell);
    };
    const Case cases[] = {
        {"nothing", start, start, ""},
        {"the message field alone", start, [](SceneModel::Change& c) { c.setEdit1Text("hello"); }, ""},
        {"the red tank's x", start, [](SceneModel::Change& c) { c.setX(Element::RedTank, 0.5f); }, "100.5 128;0\n\n"},
        {"the blue tank's angle", start, [](SceneModel::Change& c) { c.setAngle(Element::BlueTank, -45); },
         "20280 128;-45\n\n"},
        {"-0 after 0 is a change of bits", [](SceneModel::Change& c) { c.setX(Element::RedTank, 0); },
         [](SceneModel::Change& c) { c.setX(Element::RedTank, -0.0f); }, "10-0 128;0\n\n"},
        {"the same value again is none", [](SceneModel::Change& c) { c.setY(Element::BlueTank, 7); },
         [](SceneModel::Change& c) { c.setY(Element::BlueTank, 7); }, ""},
        {"infinities", start,
         [](SceneModel::Change& c) {
             c.setX(Element::RedTank, kInf);
             c.setY(Element::RedTank, -kInf);
             c.setAngle(Element::RedTank, kInf);
         },
         "10inf -inf;inf\n\n"},
        {"a hidden shell that moves", start, [](SceneModel::Change& c) { c.setX(Element::BlueShell, 5); }, ""},
        {"a shell shown where it stood", start, [](SceneModel::Change& c) { c.makeVisible(Element::RedShell); },
         "11248 184;0\n\n"},
        {"a shown shell that moves", shellsShown,
         [](SceneModel::Change& c) {
             c.makeVisible(Element::RedShell);
             c.makeVisible(Element::BlueShell);
             c.setY(Element::BlueShell, 1e-45f);
         },
         "21120 1e-45;0\n\n"},
        {"a score alone", start, [](SceneModel::Change& c) { c.scoreHit(Side::Blue); }, "s 0 1\n\n"},
        {"a label alone is no score", start, [](SceneModel::Change& c) { c.setLabel(Side::Red, 5); }, ""},
        {"everything, in the block's order", start,
         [](SceneModel::Change& c) {
             place(c, Element::BlueShell, 4, 4, 4);
             c.makeVisible(Element::BlueShell);
             c.scoreHit(Side::Red);
             place(c, Element::BlueTank, 3, 3, 3);
             place(c, Element::RedShell, 2, 2, 2);
             c.makeVisible(Element::RedShell);
             place(c, Element::RedTank, 1, 1, 1);
         },
         "101 1;1\n112 2;2\n203 3;3\n214 4;4\ns 1 0\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from "kept" shows that the block is appended to the buffer and that an empty
        // result leaves the buffer as it was.
        std::string block = "kept";
        const bool made = appendChangeBlock(sceneAfter(c.before), sceneAfter(c.after), block);
        // An empty expected block stands for "no block", so the return value must be false exactly
        // then.
        EXPECT_EQ(made, *c.block != '\0');
        EXPECT_EQ(block, std::string("kept") + c.block) << "appended after what the buffer held";
    }
}

// x, y and angle are compared as bit patterns, so -0 against 0 would show as a difference. The
// labels are checked against the scores, which shows that applying a block also sets label1 and
// label2 from red and blue.
void expectSameScene(const SceneSnapshot& got, const SceneSnapshot& want) {
    for (int i = 0; i < kElementCount; ++i) {
        SCOPED_TRACE(i);
        const ElementState &a = got.elements[i], &b = want.elements[i];
        EXPECT_EQ(a.visible, b.visible);
        if (!b.visible)
            continue; // a hidden shell's place is not sent
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.x), std::bit_cast<std::uint32_t>(b.x)) << a.x << " " << b.x;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.y), std::bit_cast<std::uint32_t>(b.y)) << a.y << " " << b.y;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(a.angle), std::bit_cast<std::uint32_t>(b.angle));
    }
    EXPECT_EQ(got.red, want.red);
    EXPECT_EQ(got.blue, want.blue);
    EXPECT_EQ(got.label1, want.red);
    EXPECT_EQ(got.label2, want.blue);
}

// Replays edits on a server scene, sends each change block through the reader into a client scene,
// and checks after every step that the two scenes match.
TEST(WatchBlock, TheReaderTakesTheBlocksBackToTheSameScene) {
    const Edit steps[] = {
        [](SceneModel::Change& c) { place(c, Element::RedTank, 3.1415927f, -0.0f, 0.001f); },
        [](SceneModel::Change& c) {
            // The largest float, the smallest subnormal and an infinity check that the text keeps
            // every stored bit through the reader.
            place(c, Element::RedShell, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                  -kInf);
            c.makeVisible(Element::RedShell);
            c.scoreHit(Side::Red);
        },
        [](SceneModel::Change& c) {
            place(c, Element::BlueTank, -kInf, kInf, 123456.79f);
            c.setCounters(2147483647, -5);
        },
        [](SceneModel::Change& c) {
            place(c, Element::BlueShell, 1.0f / 3, 2.0f / 3, 0.1f);
            c.makeVisible(Element::BlueShell);
        },
    };
    SceneModel server, client;
    WatchReader reader;
    const auto apply = [&](const WatchBlock& block, std::string_view) { applyWatchBlock(client, block); };
    std::string bytes;
    appendSnapshotBlock(server.peek(), bytes);
    ASSERT_TRUE(reader.take(bytes, apply)) << reader.error();
    for (const Edit& step : steps) {
        // The scene before each step is taken separately, so appendChangeBlock diffs exactly one
        // step's edits.
        const SceneSnapshot before = server.peek();
        {
            SceneModel::Change change = server.change();
            step(change);
        }
        bytes.clear();
        ASSERT_TRUE(appendChangeBlock(before, server.peek(), bytes));
        ASSERT_TRUE(reader.take(bytes, apply)) << reader.error() << " in " << bytes;
        expectSameScene(client.peek(), server.peek());
    }
    // One snapshot and four change blocks; each step here changes something, so each step yields a
    // block.
    EXPECT_EQ(reader.blocks(), 5u);
}

} // namespace
} // namespace tankduel
