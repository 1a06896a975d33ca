// What a connection worker spends on one received line, step by step:
// taking it out of the receive buffer, reading it (finding its texts and
// reading its three numbers in one pass), applying it to the scene under the
// scene lock; then all of it together. applyLine also runs on two threads
// sharing one scene, as the workers of two clients do.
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

#include <string>
#include <string_view>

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

std::string batchOf(std::string_view line) {
    std::string batch;
    for (int i = 0; i < kBatchLines; ++i) {
        batch += line;
        batch += '\n';
    }
    return batch;
}

// LineReader::readLn on a loopback connection: the receive, the LF search
// and the bookkeeping, with the receive calls shared out over the lines.
void readFromBuffer(benchmark::State& state) {
    bench::LoopbackPair pair;
    SocketByteSource source(pair.server);
    LineReader reader(source);
    const std::string batch = batchOf(kHittingShell);
    for (auto _ : state) {
        state.PauseTiming();
        pair.client->send(batch);
        state.ResumeTiming();
        for (int i = 0; i < kBatchLines; ++i)
            benchmark::DoNotOptimize(reader.readLn());
    }
    countLines(state, kBatchLines);
}
BENCHMARK(readFromBuffer);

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

// Finding the texts and reading the numbers, in one pass.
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

// The part of a line that runs under the scene lock, with its numbers read.
void applyUnderLock(benchmark::State& state) {
    SceneModel scene;
    const PositionLine read = readPositionLine(kHittingShell, kSettings);
    for (auto _ : state)
        applyPositionLines(scene, {&read, 1});
    countLines(state, 1);
}
BENCHMARK(applyUnderLock);

// One line read and applied on its own: read, lock, store, hit test, score.
// With two threads both apply to one scene, as two clients' workers do.
void applyLine(benchmark::State& state) {
    static SceneModel scene;
    for (auto _ : state) {
        const PositionLine read = readPositionLine(kHittingShell, kSettings);
        applyPositionLines(scene, {&read, 1});
    }
    countLines(state, 1);
}
BENCHMARK(applyLine)->Threads(1)->Threads(2)->UseRealTime();

// The whole path of one worker as the server runs it, by the server's own
// batch rule: a batch (a line and those already buffered behind it) read,
// then applied under one hold of the lock, then added to the connection's
// counts. (Two workers contending, line by line: applyLine/threads:2.)
void wholeLine(benchmark::State& state, std::string_view line) {
    SceneModel scene;
    bench::LoopbackPair pair;
    SocketByteSource source(pair.server);
    LineReader reader(source);
    ConnectionTally tally;
    const std::string lines = batchOf(line);
    for (auto _ : state) {
        state.PauseTiming();
        pair.client->send(lines);
        state.ResumeTiming();
        for (int i = 0; i < kBatchLines; i += kLinesPerBatch)
            applyNextBatch(reader, tally, kSettings, scene);
    }
    benchmark::DoNotOptimize(tally.counts);
    countLines(state, kBatchLines);
}
BENCHMARK_CAPTURE(wholeLine, wholeNumbers, kHittingShell);
BENCHMARK_CAPTURE(wholeLine, fractions, kFractions);

} // namespace

BENCHMARK_MAIN();
