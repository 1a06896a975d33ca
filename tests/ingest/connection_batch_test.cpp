// The batch rule on lines that arrived together: applied in one change, in
// order, up to the batch's size and up to the first failing line.

#include "src/feed/errors.h"
#include "src/feed/position_batch.h"
#include "src/ingest/connection_batch.h"

#include <gtest/gtest.h>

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
    ConnectionTally tally;
};

TEST_F(ArrivedLinesTest, StopsAtTheFirstFailingLine) {
    send("11290 140;0\n11290 141;0\n20abc 1;1\n11290 142;0\n");
    SocketByteSource source(fds[0]);
    LineReader reader(source);
    EXPECT_THROW(applyNextBatch(reader, tally, settings, scene), EConvertError);
    auto s = scene.peek();
    EXPECT_EQ(s.label1, 2);
    EXPECT_EQ(s.edit1, "20abc 1;1");
    EXPECT_EQ(s[Element::RedShell].y, 141.0f);
    EXPECT_EQ(s[Element::BlueTank].x, 280.0f);
}

TEST_F(ArrivedLinesTest, TakesAtMostOneChangesWorthOfLinesPerCall) {
    std::string lines;
    for (int i = 0; i < kLinesPerBatch + 10; ++i)
        lines += "11290 140;" + std::to_string(i) + "\n";
    send(lines);
    SocketByteSource source(fds[0]);
    LineReader reader(source);
    applyNextBatch(reader, tally, settings, scene);
    EXPECT_EQ(scene.peek().label1, kLinesPerBatch);
    EXPECT_EQ(scene.peek().edit1, "11290 140;" + std::to_string(kLinesPerBatch - 1));
    applyNextBatch(reader, tally, settings, scene);
    EXPECT_EQ(scene.peek().label1, kLinesPerBatch + 10);
    EXPECT_EQ(scene.peek()[Element::RedShell].angle, float(kLinesPerBatch + 9));
}

} // namespace
} // namespace tankduel
