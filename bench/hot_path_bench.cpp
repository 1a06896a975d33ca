// What a connection worker spends on one received line, step by step:
// taking it out of the receive buffer, cutting it, reading its three numbers,
// applying it to the scene under the scene lock; then all of it together.
// applyLine also runs on two threads sharing one scene, as the workers of
// two clients do.
//
// Every benchmark reports ns_per_line (shown with an SI prefix: "25n" is 25
// ns). The line is a red shell inside the blue tank, so every line scores.

#include "feed/line_reader.h"
#include "feed/number_text.h"
#include "feed/position_message.h"
#include "loopback_pair.h"
#include "window/model/position_update.h"
#include "window/model/scene_model.h"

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
    LineReader reader(pair.server);
    const std::string batch = batchOf(kHittingShell);
    for (auto _ : state) {
        state.PauseTiming();
        pair.send(batch.data(), static_cast<long>(batch.size()));
        state.ResumeTiming();
        for (int i = 0; i < kBatchLines; ++i)
            benchmark::DoNotOptimize(reader.readLn());
    }
    countLines(state, kBatchLines);
}
BENCHMARK(readFromBuffer);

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

void readNumbers(benchmark::State& state, std::string_view line) {
    PositionMessage m = CutPositionMessage(line);
    float x, y, u;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m);
        bool ok = tryStrToSingle(m.x, kSettings, x) && tryStrToSingle(m.y, kSettings, y) &&
                  tryStrToSingle(m.u, kSettings, u);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(x + y + u);
    }
    countLines(state, 1);
}
BENCHMARK_CAPTURE(readNumbers, wholeNumbers, kHittingShell);
BENCHMARK_CAPTURE(readNumbers, fractions, kFractions);

// The part of a line that runs under the scene lock, with its numbers read.
void applyUnderLock(benchmark::State& state) {
    SceneModel scene;
    const float x = 290, y = 140, u = 0;
    std::int32_t red = 0;
    for (auto _ : state) {
        SceneModel::Edit edit = scene.edit();
        edit.setEdit1Text(kHittingShell);
        edit.setX(ElementId::Ellipse1, x);
        edit.setY(ElementId::Ellipse1, y);
        edit.setAngle(ElementId::Ellipse1, u);
        edit.makeVisible(ElementId::Ellipse1);
        if (shellHitsTank(edit.element(ElementId::Ellipse1), edit.element(ElementId::Image2)))
            edit.setLabel1(edit.red() = ++red);
    }
    countLines(state, 1);
}
BENCHMARK(applyUnderLock);

// applyPositionLine: cut, numbers, lock, store, hit test, score. With two
// threads both apply to one scene, as two clients' workers do.
void applyLine(benchmark::State& state) {
    static SceneModel scene;
    for (auto _ : state)
        applyPositionLine(scene, kHittingShell, kSettings);
    countLines(state, 1);
}
BENCHMARK(applyLine)->Threads(1)->Threads(2)->UseRealTime();

// The whole path of one worker as the server runs it: a line and those
// already buffered behind it, read and then applied under one hold of the
// lock. (Two workers contending, line by line: applyLine/threads:2.)
void wholeLine(benchmark::State& state) {
    SceneModel scene;
    bench::LoopbackPair pair;
    LineReader reader(pair.server);
    const std::string batch = batchOf(kHittingShell);
    for (auto _ : state) {
        state.PauseTiming();
        pair.send(batch.data(), static_cast<long>(batch.size()));
        state.ResumeTiming();
        for (int i = 0; i < kBatchLines; i += kLinesPerChange)
            applyArrivedLines(scene, reader, kSettings);
    }
    countLines(state, kBatchLines);
}
BENCHMARK(wholeLine);

} // namespace

BENCHMARK_MAIN();
