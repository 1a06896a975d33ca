// What a connection worker spends on one received line, stage by stage:
//
//   receive       the bytes taken in from a loopback socket, nothing read
//   frame         each line found in received bytes (LF, CR LF, the limit)
//   readLine      a framed line cut and its three numbers read (any line)
//   readBatch     the lines of received bytes framed and read in one pass,
//                 as the worker reads a receive (from memory, no socket)
//   apply/N       a batch of N read lines applied under one hold of the scene
//                 lock: stores, hit tests, scores; N = 1 is a lock per line,
//                 64 the old batch, 2048 a receive's worth; threads:2 is two
//                 workers on one scene, in real time
//   wholeLine     all of it through the server's own batch rule and socket
//
// Every benchmark reports ns_per_line (shown with an SI prefix: "25n" is 25
// ns). The lines are red shells inside the blue tank, so every line scores.

#include "bench/loopback_pair.h"
#include "src/feed/connection_tally.h"
#include "src/feed/line_reader.h"
#include "src/feed/position_batch.h"
#include "src/feed/position_line.h"
#include "src/ingest/connection_batch.h"
#include "src/window/scene/position_update.h"
#include "src/window/scene/scene_model.h"
#include "tests/support/position_message.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tankduel;

constexpr std::string_view kHittingShell = "11290 140;0";
constexpr std::string_view kFractions = "11290.25 140.5;-45.75";
const TFormatSettings kSettings{u'.'};
// Lines written into the socket per timed batch: well inside the receiver's
// default window, so the write never waits for a reader.
constexpr int kBatchLines = 2048;

void countLines(benchmark::State& state, double linesPerIteration) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * linesPerIteration));
    state.counters["ns_per_line"] = benchmark::Counter(state.iterations() * linesPerIteration,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

std::string batchOf(std::string_view line, int lines = kBatchLines) {
    std::string batch;
    for (int i = 0; i < lines; ++i) {
        batch += line;
        batch += '\n';
    }
    return batch;
}

// Hands out the same bytes again on every receive: reading without a socket.
class Replay final : public ByteSource {
public:
    explicit Replay(std::string bytes) : bytes_(std::move(bytes)) {}
    void waitReadable() override {}
    Receive receive(char* into, std::size_t room, bool, std::size_t& received) override {
        received = std::min(room, bytes_.size());
        std::memcpy(into, bytes_.data(), received);
        return Receive::Data;
    }

private:
    std::string bytes_;
};

void receive(benchmark::State& state) {
    bench::LoopbackPair pair;
    SocketByteSource source(pair.server);
    LineReader reader(source);
    const std::string bytes = batchOf(kHittingShell);
    for (auto _ : state) {
        state.PauseTiming();
        pair.client->send(bytes);
        state.ResumeTiming();
        for (std::size_t taken = 0; taken < bytes.size();) {
            const std::string_view unread = reader.awaitLines();
            const std::size_t whole = unread.rfind('\n') + 1;
            reader.consume(whole);
            taken += whole;
        }
    }
    countLines(state, kBatchLines);
}
BENCHMARK(receive);

void frame(benchmark::State& state) {
    const std::string bytes = batchOf(kHittingShell);
    for (auto _ : state) {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p != end) {
            const LineReader::Framed framed = LineReader::frame(p, end);
            benchmark::DoNotOptimize(framed.line);
            p = framed.next;
        }
    }
    countLines(state, kBatchLines);
}
BENCHMARK(frame);

// The cut alone, as the design describes it (the program reads lines in one
// pass instead; this is the yardstick for finding the texts).
void cut(benchmark::State& state) {
    std::string_view line = kHittingShell;
    for (auto _ : state) {
        benchmark::DoNotOptimize(line);
        PositionMessage m = CutPositionMessage(line);
        benchmark::DoNotOptimize(m);
    }
    countLines(state, 1);
}
BENCHMARK(cut);

void readLine(benchmark::State& state, std::string_view line) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(line);
        PositionLine read = readPositionLine(line, kSettings);
        benchmark::DoNotOptimize(read);
    }
    countLines(state, 1);
}
BENCHMARK_CAPTURE(readLine, wholeNumbers, kHittingShell);
BENCHMARK_CAPTURE(readLine, fractions, kFractions);

void readBatch(benchmark::State& state, std::string_view line) {
    Replay source(batchOf(line));
    LineReader reader(source);
    PositionBatch batch;
    std::int64_t lines = 0;
    for (auto _ : state) {
        readPositionBatch(reader, kSettings, batch);
        lines += std::int64_t(batch.lines().size());
        reader.consume(LineReader::kReceiveBytes); // the rest of a line, so the next read starts afresh
    }
    state.counters["ns_per_line"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(readBatch, wholeNumbers, kHittingShell);
BENCHMARK_CAPTURE(readBatch, fractions, kFractions);

// Read lines to apply, each its own copy of the text.
struct ReadLines {
    explicit ReadLines(int count) : text(batchOf(kHittingShell, count)) {
        for (std::size_t at = 0; at < text.size(); at += kHittingShell.size() + 1)
            lines.push_back(readPositionLine(std::string_view(text).substr(at, kHittingShell.size()), kSettings));
    }
    std::string text;
    std::vector<PositionLine> lines;
};

SceneModel sharedScene;

void apply(benchmark::State& state) {
    const ReadLines read(static_cast<int>(state.range(0)));
    for (auto _ : state)
        applyPositionLines(sharedScene, read.lines);
    countLines(state, double(state.range(0)));
}
BENCHMARK(apply)->Arg(1)->Arg(64)->Arg(2048);
// Two workers that do nothing but apply: the lock is always wanted.
BENCHMARK(apply)->Arg(1)->Arg(64)->Arg(2048)->Threads(2)->UseRealTime();

// The whole path of one worker as the server runs it, by the server's own
// batch rule: the batch that arrived read, applied under one hold of the
// lock, added to the connection's counts.
void wholeLine(benchmark::State& state, std::string_view line) {
    SceneModel scene;
    bench::LoopbackPair pair;
    SocketByteSource source(pair.server);
    LineReader reader(source);
    PositionBatch batch;
    ConnectionTally tally;
    const std::string lines = batchOf(line);
    for (auto _ : state) {
        state.PauseTiming();
        pair.client->send(lines);
        state.ResumeTiming();
        for (const std::int64_t goal = tally.counts.lines() + kBatchLines; tally.counts.lines() < goal;)
            applyNextBatch(reader, batch, tally, kSettings, scene);
    }
    benchmark::DoNotOptimize(tally.counts);
    countLines(state, kBatchLines);
}
BENCHMARK_CAPTURE(wholeLine, wholeNumbers, kHittingShell);
BENCHMARK_CAPTURE(wholeLine, fractions, kFractions);

} // namespace

BENCHMARK_MAIN();
