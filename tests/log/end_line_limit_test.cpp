// The limit on end lines, driven as the log's thread drives it, with the
// seconds given: no clock, so every verdict is exact.

#include "src/log/end_line_limit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tankduel {
namespace {

ConnectionEnd endOf(EndKind kind) {
    ConnectionEnd end;
    end.kind = kind;
    return end;
}

// Feeds ends (and lost ones) to the limit as the log's thread does and keeps
// what it would write: "end N" for the N-th end given its line, the
// summaries as written, and at exit the last one.
class LimitDriver {
public:
    void ends(std::int64_t second, int count, EndKind kind = EndKind::ClientClosed) {
        for (int i = 0; i < count; ++i) {
            enter(second);
            ++given_;
            if (limit_.admit(endOf(kind)))
                written_.push_back("end " + std::to_string(given_));
        }
    }
    void lost(std::int64_t second, UnloggedEnds lost) {
        limit_.lose(lost);
        enter(second);
    }
    // A wake-up with no end, as when a pending summary falls due.
    void tick(std::int64_t second) { enter(second); }
    std::vector<std::string> finish() {
        if (const auto summary = limit_.finish())
            written_.push_back(unloggedText(*summary));
        return written_;
    }
    const EndLineLimit& limit() const { return limit_; }

private:
    void enter(std::int64_t second) {
        if (const auto summary = limit_.enter(second))
            written_.push_back(unloggedText(*summary));
    }

    EndLineLimit limit_;
    int given_ = 0;
    std::vector<std::string> written_;
};

std::vector<std::string> endLines(int from, int to) {
    std::vector<std::string> lines;
    for (int n = from; n <= to; ++n)
        lines.push_back("end " + std::to_string(n));
    return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(EndLineLimit, SummaryText) {
    EXPECT_EQ(unloggedText({1, 0}), "1 connection ends not logged (0 on a line that does not read)");
    EXPECT_EQ(unloggedText({9980, 17}), "9980 connection ends not logged (17 on a line that does not read)");
}

TEST(EndLineLimit, OnlyEndsClosedAtALineCountAsOnALineThatDoesNotRead) {
    UnloggedEnds unlogged;
    for (EndKind kind : {EndKind::ClientClosed, EndKind::ClientReset, EndKind::ServerClosing, EndKind::NumberFailed,
                         EndKind::LineTooLong, EndKind::HandlerFailed, EndKind::NoThread})
        unlogged.count(endOf(kind));
    EXPECT_EQ(unlogged.ends, 7);
    EXPECT_EQ(unlogged.onUnreadLine, 2);
}

TEST(EndLineLimit, TwentyLinesASecondAndTheSummaryInALaterOne) {
    const std::string one = "1 connection ends not logged (0 on a line that does not read)";
    {
        SCOPED_TRACE("twenty a second: every end its line, no summary");
        LimitDriver log;
        log.ends(0, 20);
        log.ends(1, 20);
        EXPECT_EQ(log.finish(), endLines(1, 40));
    }
    {
        SCOPED_TRACE("one too many, nothing after: the summary at exit");
        LimitDriver log;
        log.ends(0, 21);
        EXPECT_TRUE(log.limit().summaryDue());
        EXPECT_EQ(log.finish(), endLines(1, 20) + std::vector{one});
    }
    {
        SCOPED_TRACE("the summary when the next second begins, with no end");
        LimitDriver log;
        log.ends(0, 21);
        log.tick(0);
        log.tick(1);
        EXPECT_FALSE(log.limit().summaryDue());
        EXPECT_EQ(log.finish(), endLines(1, 20) + std::vector{one});
    }
    {
        SCOPED_TRACE("seconds later: the summary before that second's end");
        LimitDriver log;
        log.ends(0, 21);
        log.ends(5, 1);
        EXPECT_EQ(log.finish(), endLines(1, 20) + std::vector<std::string>({one, "end 22"}));
    }
    {
        SCOPED_TRACE("an earlier second counts as the current one");
        LimitDriver log;
        log.ends(3, 20);
        log.ends(2, 1);
        EXPECT_EQ(log.limit().second(), 3);
        EXPECT_EQ(log.finish(), endLines(1, 20) + std::vector{one});
    }
    {
        SCOPED_TRACE("ends lost to a full queue: in the summary of the next second");
        LimitDriver log;
        log.ends(0, 2);
        log.lost(0, {5, 2});
        log.ends(0, 1);
        log.ends(1, 1);
        const std::vector<std::string> summaryThenEnd{"5 connection ends not logged (2 on a line that does not read)",
                                                      "end 4"};
        EXPECT_EQ(log.finish(), endLines(1, 3) + summaryThenEnd);
    }
}

// A flood: every second more ends than lines. Between two summaries (and
// before the first) at most twenty end lines; every end either has its
// line or is counted in exactly one summary.
TEST(EndLineLimit, AFloodNeverFloodsTheLog) {
    constexpr int kSeconds = 30;
    constexpr int kPerSecond = 57;
    LimitDriver log;
    int closedAtLine = 0;
    for (int second = 0; second < kSeconds; ++second) {
        for (int i = 0; i < kPerSecond; ++i) {
            const EndKind kind = i % 5 == 0   ? EndKind::NumberFailed
                                 : i % 7 == 0 ? EndKind::LineTooLong
                                              : EndKind::ClientClosed;
            closedAtLine += kind != EndKind::ClientClosed;
            log.ends(second, 1, kind);
        }
    }
    const std::vector<std::string> written = log.finish();

    long long logged = 0, summarised = 0, summarisedOnLine = 0;
    int linesSinceSummary = 0, summaries = 0;
    for (const std::string& line : written) {
        long long n = 0, m = 0;
        if (std::sscanf(line.c_str(), "%lld connection ends not logged (%lld on a line that does not read)", &n, &m) ==
            2) {
            ++summaries;
            summarised += n;
            summarisedOnLine += m;
            linesSinceSummary = 0;
        } else {
            ASSERT_EQ(line.rfind("end ", 0), 0u) << line;
            ++logged;
            ++linesSinceSummary;
            ASSERT_LE(linesSinceSummary, EndLineLimit::kLinesPerSecond) << "after " << summaries << " summaries";
        }
    }
    EXPECT_EQ(logged + summarised, kSeconds * kPerSecond);
    EXPECT_EQ(logged, kSeconds * EndLineLimit::kLinesPerSecond);
    EXPECT_EQ(summaries, kSeconds); // one in each later second, and the last at exit
    // The first 20 of each second got lines: of them, i = 0, 5, 7, 10, 14, 15 closed at a line.
    EXPECT_EQ(summarisedOnLine, closedAtLine - kSeconds * 6);
}

} // namespace
} // namespace tankduel
