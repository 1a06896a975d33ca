// The batch rule on lines that arrived together: applied in one change, in
// order, up to the batch's size and up to the first failing line.

#include "src/feed/errors.h"
#include "src/feed/position_batch.h"
#include "src/ingest/connection_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace tankduel {
namespace {

// Lines that arrived together are applied in one change, in order, and the
// first failing line ends the change: nothing after it is applied.
class ArrivedLinesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    void TearDown() override {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void send(const std::string& bytes) {
        ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int fds[2] = {-1, -1};
    TFormatSettings settings;
    SceneModel scene;
    PositionBatch batch;
    ConnectionTally tally;
};

TEST_F(ArrivedLinesTest, StopsAtTheFirstFailingLine) {
    send("11290 140;0\n11290 141;0\n20abc 1;1\n11290 142;0\n");
    SocketByteSource source(fds[0]);
    LineReader reader(source);
    EXPECT_THROW(applyNextBatch(reader, batch, tally, settings, scene), EConvertError);
    auto s = scene.peek();
    EXPECT_EQ(s.label1, 2);
    EXPECT_EQ(s.edit1, "20abc 1;1");
    EXPECT_EQ(s[Element::RedShell].y, 141.0f);
    EXPECT_EQ(s[Element::BlueTank].x, 280.0f);
}

// Every whole line of a receive is one change, the start of the next line
// waits for the rest of it.
TEST_F(ArrivedLinesTest, TakesEveryWholeLineThatArrivedInOneChange) {
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "11290 140;" + std::to_string(i) + (i % 2 ? "\n" : "\r\n");
    send(lines + "2120 140;0\n2120 1");
    SocketByteSource source(fds[0]);
    LineReader reader(source);
    applyNextBatch(reader, batch, tally, settings, scene);
    EXPECT_EQ(tally.counts.applied, 201);
    EXPECT_EQ(scene.peek().label1, 200);
    EXPECT_EQ(scene.peek().label2, 1);
    EXPECT_EQ(scene.peek().edit1, "2120 140;0");
    EXPECT_EQ(scene.peek()[Element::RedShell].angle, 199.0f);
    send("40;5\n");
    applyNextBatch(reader, batch, tally, settings, scene);
    EXPECT_EQ(scene.peek().edit1, "2120 140;5");
    EXPECT_EQ(scene.peek().label2, 2);
}

// Short lines can bring more than a batch holds in one receive: the rest
// comes in the next batch, without a receive.
TEST_F(ArrivedLinesTest, TakesAtMostABatchOfLinesPerCall) {
    const int lines = 5 * kLinesPerBatch / 2;
    send(std::string(std::size_t(lines), '\n'));
    SocketByteSource source(fds[0]);
    LineReader reader(source);
    std::int64_t largest = 0;
    while (tally.counts.ignored < lines) {
        const std::int64_t before = tally.counts.ignored;
        applyNextBatch(reader, batch, tally, settings, scene);
        largest = std::max(largest, tally.counts.ignored - before);
    }
    EXPECT_EQ(largest, kLinesPerBatch);
    EXPECT_EQ(tally.counts.ignored, lines);
    EXPECT_LE(batch.capacity(), kLinesPerBatch);
}

} // namespace
} // namespace tankduel
