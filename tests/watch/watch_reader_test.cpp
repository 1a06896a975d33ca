// Reading the watch stream: whole blocks out however the bytes are cut, the
// bytes of each block as they came, every way a stream can break the format
// (and the reader stopping there), and a block put into a scene.

#include "src/watch/format/watch_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace tankduel {
namespace {

// Three blocks: a snapshot, then two change blocks. They carry -0, an infinity, 1e+20 and both
// ends of the 32-bit integer range, so the values read back can be checked bit for bit.
constexpr std::string_view kStream =
    "108 128;0\n20280 128;0\ns 0 0\n\n"
    "10-0 1e+20;-inf\n11290 140;0.5\ns 1 0\n\n"
    "2140 50;inf\ns -2147483648 2147483647\n\n";

// Each block is kept next to the raw bytes it came from, in the order the callback handed them
// out.
struct Read {
    std::vector<WatchBlock> blocks;
    std::vector<std::string> bytes;
};

// The result of take is ignored here; callers check failed() afterwards. The same reader is used
// across the chunks, so a block cut between two chunks is joined before it is handed out.
Read readAll(WatchReader& reader, const std::vector<std::string_view>& chunks) {
    Read read;
    for (std::string_view chunk : chunks)
        reader.take(chunk, [&](const WatchBlock& block, std::string_view bytes) {
            read.blocks.push_back(block);
            read.bytes.emplace_back(bytes);
        });
    return read;
}

// Compares floats by their bits, so -0 and 0 count as different values.
std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// In a change block, present is false for any element without a line, and hasScores shows that an
// "s" line was there.
TEST(WatchReader, ReadsEachBlockWithItsValuesAndBytes) {
    WatchReader reader;
    const Read read = readAll(reader, {kStream});
    ASSERT_FALSE(reader.failed()) << reader.error();
    ASSERT_EQ(read.blocks.size(), 3u);
    EXPECT_EQ(read.bytes, (std::vector<std::string>{"108 128;0\n20280 128;0\ns 0 0\n\n",
                                                    "10-0 1e+20;-inf\n11290 140;0.5\ns 1 0\n\n",
                                                    "2140 50;inf\ns -2147483648 2147483647\n\n"}));

    const WatchBlock& snapshot = read.blocks[0];
    EXPECT_TRUE(snapshot.snapshot);
    EXPECT_TRUE(snapshot[Element::RedTank].present && snapshot[Element::BlueTank].present);
    EXPECT_FALSE(snapshot[Element::RedShell].present || snapshot[Element::BlueShell].present);
    EXPECT_EQ(snapshot[Element::BlueTank].x, 280);

    const WatchBlock& change = read.blocks[1];
    EXPECT_FALSE(change.snapshot);
    EXPECT_EQ(bits(change[Element::RedTank].x), bits(-0.0f));
    EXPECT_EQ(change[Element::RedTank].y, 1e20f);
    EXPECT_EQ(change[Element::RedTank].angle, -INFINITY);
    EXPECT_EQ(change[Element::RedShell].angle, 0.5f);
    EXPECT_FALSE(change[Element::BlueTank].present);
    EXPECT_TRUE(change.hasScores);
    EXPECT_EQ(change.red, 1);

    EXPECT_EQ(read.blocks[2][Element::BlueShell].angle, INFINITY);
    EXPECT_EQ(read.blocks[2].red, -2147483647 - 1);
    EXPECT_EQ(read.blocks[2].blue, 2147483647);
}

// Cutting the stream into pieces of 1 to 7 bytes puts the cuts in every position within lines and
// across the empty lines. The bytes handed out must match those read from the whole stream.
TEST(WatchReader, TheSameBlocksHoweverTheBytesAreCut) {
    WatchReader whole;
    const Read expected = readAll(whole, {kStream});
    for (std::size_t size = 1; size <= 7; ++size) {
        SCOPED_TRACE(size);
        std::vector<std::string_view> chunks;
        for (std::size_t at = 0; at < kStream.size(); at += size)
            chunks.push_back(kStream.substr(at, size));
        WatchReader reader;
        const Read read = readAll(reader, chunks);
        EXPECT_FALSE(reader.failed()) << reader.error();
        EXPECT_EQ(read.bytes, expected.bytes);
    }
    // A block is handed out only once its empty line is in.
    WatchReader reader;
    // The reader keeps its partial block between calls, so the lone "\n" taken later completes
    // this same block.
    EXPECT_TRUE(readAll(reader, {"108 128;0\n20280 128;0\ns 0 0\n"}).blocks.empty());
    EXPECT_EQ(readAll(reader, {"\n"}).blocks.size(), 1u);
}

TEST(WatchReader, AStreamThatBreaksTheFormatOrIsFullStopsTheReaderWithWhereAndWhy) {
    const std::string snapshot = "108 128;0\n20280 128;0\ns 0 0\n\n";
    struct Case {
        std::string bytes;
        std::size_t blocksBefore;
        std::string error;
        bool full = false;
    };
    const Case cases[] = {
        // All a watcher turned away gets, and only in place of the first block.
        {"full\n", 0, "line 1: 'full': all 64 watch places are taken", true},
        {snapshot + "full\n", 1, "line 5: 'full': not 10, 11, 20, 21 or s"},
        {"full\r\n", 0, "line 1: 'full\\r': not 10, 11, 20, 21 or s"},
        {"HTTP/1.1 400 Bad Request\r\n", 0, "line 1: 'HTTP/1.1 400 Bad Request\\r': not 10, 11, 20, 21 or s"},
        {"\n", 0, "line 1: '': an empty block"},
        {"108 128;0\ns 0 0\n\n", 0, "line 3: '': the first block lacks a tank or the scores"},
        {"108 128;0\n20280 128;0\n\n", 0, "line 3: '': the first block lacks a tank or the scores"},
        {snapshot + "20280 128;0\n108 128;0\n\n", 1, "line 6: '108 128;0': out of order or repeated in its block"},
        {snapshot + "108 128;0\n108 128;0\n", 1, "line 6: '108 128;0': out of order or repeated in its block"},
        {snapshot + "s 1 0\n108 128;0\n", 1, "line 6: '108 128;0': out of order or repeated in its block"},
        {snapshot + "108 128;0\r\n\r\n", 1, "line 5: '108 128;0\\r': not x y;angle"},
        {snapshot + "10nan 128;0\n\n", 1, "line 5: '10nan 128;0': not x y;angle"},
        {snapshot + "108  128;0\n\n", 1, "line 5: '108  128;0': not x y;angle"},
        {snapshot + "10+8 128;0\n\n", 1, "line 5: '10+8 128;0': not x y;angle"},
        {snapshot + "108,5 128;0\n\n", 1, "line 5: '108,5 128;0': not x y;angle"},
        {snapshot + "101e39 128;0\n\n", 1, "line 5: '101e39 128;0': not x y;angle"},
        {snapshot + "108;128 0\n\n", 1, "line 5: '108;128 0': not x y;angle"},
        {snapshot + "108 128\n\n", 1, "line 5: '108 128': not x y;angle"},
        {snapshot + "12 8 128;0\n\n", 1, "line 5: '12 8 128;0': not 10, 11, 20, 21 or s"},
        {snapshot + "s 1\n\n", 1, "line 5: 's 1': not s RED BLUE"},
        {snapshot + "s 1 2147483648\n\n", 1, "line 5: 's 1 2147483648': not s RED BLUE"},
        {snapshot + "s 1 0 \n\n", 1, "line 5: 's 1 0 ': not s RED BLUE"},
        {snapshot + "10" + std::string(200, '1'), 1, "line 5: '10111111111111111111111111111111...': over 128 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WatchReader reader;
        const Read read = readAll(reader, {c.bytes});
        EXPECT_EQ(read.blocks.size(), c.blocksBefore);
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(reader.error(), c.error);
        EXPECT_EQ(reader.full(), c.full);
        // Nothing more is read, not even a good block.
        EXPECT_FALSE(reader.take(snapshot, [](const WatchBlock&, std::string_view) { ADD_FAILURE(); }));
        EXPECT_EQ(reader.error(), c.error);
    }
}

// Applying a snapshot block fires the scene's change callback once, and it hides any shell the
// snapshot lacks. Applying a change block leaves an element it lacks as it stood.
TEST(WatchReader, ABlockGoesIntoTheSceneInOneChange) {
    SceneModel scene;
    {
        // What an earlier connection left: both shells shown, a score.
        SceneModel::Change change = scene.change();
        change.makeVisible(Element::RedShell);
        change.makeVisible(Element::BlueShell);
        change.scoreHit(Side::Red);
    }
    WatchReader again;
    int changes = 0;
    scene.setOnChanged([&] { ++changes; });
    scene.snapshot(); // arms the callback
    again.take("105 6;7\n20280 128;0\n2140 50;90\ns 3 4\n\n",
               [&](const WatchBlock& block, std::string_view) { applyWatchBlock(scene, block); });
    EXPECT_EQ(changes, 1);
    SceneSnapshot shown = scene.peek();
    EXPECT_EQ(shown[Element::RedTank].x, 5);
    EXPECT_EQ(shown[Element::RedTank].y, 6);
    EXPECT_EQ(shown[Element::RedTank].angle, 7);
    EXPECT_FALSE(shown[Element::RedShell].visible) << "the snapshot does not have it: hidden";
    EXPECT_TRUE(shown[Element::BlueShell].visible);
    EXPECT_EQ(shown[Element::BlueShell].angle, 90);
    EXPECT_EQ(shown.red, 3);
    EXPECT_EQ(shown.blue, 4);
    // The labels take the block's scores, not a value of their own.
    EXPECT_EQ(shown.label1, 3);
    EXPECT_EQ(shown.label2, 4);

    // A later block: a shell it lacks stays as it was.
    again.take("11290 140;0\n\n", [&](const WatchBlock& block, std::string_view) { applyWatchBlock(scene, block); });
    shown = scene.peek();
    EXPECT_TRUE(shown[Element::RedShell].visible);
    EXPECT_TRUE(shown[Element::BlueShell].visible);
    EXPECT_EQ(shown[Element::RedShell].x, 290);
    EXPECT_EQ(shown.label1, 3);
}

} // namespace
} // namespace tankduel
