// The line reader over a scripted byte source: the same byte streams, cut into
// receives of every size that matters, give the same lines and the same end.
// Real sockets rarely cut where the reader's buffer grows, moves its unread
// bytes to the front, or reaches the line limit; a script does it every time.

#include "src/feed/errors.h"
#include "src/feed/line_reader.h"
#include "src/feed/position_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tankduel {
namespace {

// Hands out its bytes in receives of at most `chunk`, then reports the end.
class ScriptedSource : public ByteSource {
public:
    ScriptedSource(std::string bytes, std::size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}

    void waitReadable() override {}
    Receive receive(char* into, std::size_t room, bool, std::size_t& received) override {
        if (at_ == bytes_.size())
            return Receive::Closed;
        received = std::min({room, chunk_, bytes_.size() - at_});
        std::copy_n(bytes_.data() + at_, received, into);
        at_ += received;
        ++receives_;
        return Receive::Data;
    }
    int receives() const { return receives_; }

private:
    std::string bytes_;
    std::size_t chunk_;
    std::size_t at_ = 0;
    int receives_ = 0;
};

constexpr std::size_t kLimit = LineReader::kMaxLineBytes;
constexpr std::size_t kGrowthLimit = LineReader::kMaxLineBytes + 1 + LineReader::kReceiveBytes;

std::string filler(std::size_t size, char c) {
    return std::string(size, c);
}

// What a connection's worker sees: lines, one at a time or in batches, then
// how it ended.
struct Reading {
    std::vector<std::string> lines;
    std::string end;
    std::size_t largestBuffer = 0;
};

enum class Way { LineByLine, InBatches };

Reading readAll(ScriptedSource& source, Way way) {
    LineReader reader(source);
    PositionBatch batch;
    const TFormatSettings settings{u'.'};
    Reading r;
    try {
        for (;;) {
            if (way == Way::LineByLine) {
                r.lines.emplace_back(reader.readLn());
            } else {
                readPositionBatch(reader, settings, batch);
                for (const PositionLine& line : batch.lines())
                    r.lines.emplace_back(line.text);
            }
            r.largestBuffer = std::max(r.largestBuffer, reader.capacity());
            if (!reader.isLive()) {
                r.end = "not live";
                break;
            }
        }
    } catch (const ELineTooLong&) {
        r.end = "too long";
    } catch (const EConnectionClosed&) {
        r.end = "closed";
    }
    r.largestBuffer = std::max(r.largestBuffer, reader.capacity());
    return r;
}

struct Stream {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    const char* end;
};

std::vector<Stream> streams() {
    std::vector<Stream> all;
    // Lines of every length that matters, many short ones so that the unread
    // rest is moved to the front again and again, and an incomplete last line.
    Stream good{"lines, then an incomplete one", "", {}, "closed"};
    auto line = [&](const std::string& text, const std::string& ending = "\n") {
        good.bytes += text + ending;
        good.lines.push_back(text);
    };
    line("108 60;90");
    line("105 60;90", "\r\n");
    line("105 60;90\r", "\r\n");
    line("105\r60;90");
    line("");
    line(filler(kLimit, 'a'));
    line(filler(kLimit - 1, 'b'), "\r\n");
    for (int i = 0; i < 3000; ++i)
        line("11290 140;" + std::to_string(i));
    line(filler(kLimit, '\xe9'));
    line("21 5;0");
    good.bytes += "11290 14"; // dropped: the client closed before its LF
    all.push_back(good);

    all.push_back({"a line, then one byte over the limit with its LF",
                   "11 1;1\n" + filler(kLimit + 1, 'c') + "\n11 2;2\n",
                   {"11 1;1"},
                   "too long"});
    all.push_back({"the limit counting the CR", "11 1;1\n" + filler(kLimit, 'c') + "\r\n", {"11 1;1"}, "too long"});
    all.push_back({"one byte over the limit and no LF", "11 1;1\n" + filler(kLimit + 1, 'd'), {"11 1;1"}, "too long"});
    all.push_back({"complete lines, then the end", "11 1;1\n11 2;2\n", {"11 1;1", "11 2;2"}, "not live"});
    return all;
}

TEST(LineReaderTest, EveryCutOfTheStreamGivesTheSameLinesAndEnd) {
    const std::size_t firstBuffer = LineReader::kFirstBufferBytes;
    const std::size_t splits[] = {1,          2,      firstBuffer - 1, firstBuffer, firstBuffer + 1,
                                  kLimit - 1, kLimit, kLimit + 1,      kGrowthLimit};
    for (const Stream& stream : streams()) {
        for (const std::size_t split : splits) {
            for (const Way way : {Way::LineByLine, Way::InBatches}) {
                SCOPED_TRACE(std::string(stream.name) + ", receives of " + std::to_string(split) + " bytes" +
                             (way == Way::InBatches ? ", in batches" : ", line by line"));
                ScriptedSource source(stream.bytes, split);
                const Reading r = readAll(source, way);
                EXPECT_EQ(r.lines.size(), stream.lines.size());
                EXPECT_TRUE(r.lines == stream.lines) << "the lines differ";
                EXPECT_EQ(r.end, stream.end);
                EXPECT_LE(r.largestBuffer, kGrowthLimit);
            }
        }
    }
}

// A source where nothing more arrives until the reader waits for it.
class QuietSource : public ByteSource {
public:
    QuietSource(std::vector<std::string> receives, std::function<void()> waiting)
        : receives_(std::move(receives)), waiting_(std::move(waiting)) {}

    void waitReadable() override {
        waiting_();
        arrived_ = true;
    }
    Receive receive(char* into, std::size_t room, bool wait, std::size_t& received) override {
        if (next_ == receives_.size())
            return Receive::Closed;
        if (!wait && !arrived_)
            return Receive::WouldBlock;
        arrived_ = false;
        const std::string& bytes = receives_[next_++];
        received = std::min(room, bytes.size());
        std::copy_n(bytes.data(), received, into);
        return Receive::Data;
    }

private:
    std::vector<std::string> receives_;
    std::function<void()> waiting_;
    std::size_t next_ = 0;
    bool arrived_ = false;
};

// A connection that goes quiet gives its buffer back before it waits, and so
// does the batch its lines were read into.
TEST(LineReaderTest, GivesItsRoomBackBeforeItWaits) {
    PositionBatch batch;
    std::vector<std::string> seen; // the room held at each wait
    LineReader* reader = nullptr;
    QuietSource source({"11290 140;0\n11290 14", "0;1\n", "11290 140;2\n"}, [&] {
        seen.push_back(std::to_string(reader->capacity()) + " " + std::to_string(batch.capacity()));
    });
    LineReader quiet(source);
    reader = &quiet;
    quiet.setOnRelease([&batch] { batch.release(); });
    const TFormatSettings settings{u'.'};
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i) {
        readPositionBatch(quiet, settings, batch);
        EXPECT_GT(batch.capacity(), 0);
        for (const PositionLine& line : batch.lines())
            lines.emplace_back(line.text);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"11290 140;0", "11290 140;1", "11290 140;2"}));
    // The wait before the first line and the one after the second: the
    // unfinished line in between kept the buffer.
    EXPECT_EQ(seen, (std::vector<std::string>{"0 0", "0 0"}));
}

} // namespace
} // namespace tankduel
