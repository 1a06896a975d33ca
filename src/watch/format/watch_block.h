#pragma once
// The blocks of the watch stream, written from copies of the scene. Pure.
// Their reader is watch_reader.h.
//
// A block is lines in the order 10, 11, 20, 21 (kElements'), s, then an
// empty line; every line ends with LF. An element line has the layout of the
// lines the server reads, `10x y;angle`: the element's two digits, then its
// stored 32-bit values as stored_number.h writes them (100, 0.5, 1e+20, -0,
// inf, -inf); a shell's line only while its marker is visible. `s RED BLUE`
// carries the score counters in decimal. The message field is never sent.
//
// A connection beyond the stream's kWatchPlaces gets the one line `full`
// instead of any block, and is closed.

#include "src/window/scene/scene_model.h"

#include <string>
#include <string_view>

namespace tankduel {

// The watchers a stream serves at once.
inline constexpr int kWatchPlaces = 64;
// All a connection turned away gets: every place is taken.
inline constexpr std::string_view kFullLine = "full\n";

// What a watcher gets first: both tanks, each visible shell, and the scores.
void appendSnapshotBlock(const SceneSnapshot& scene, std::string& out);

// The block that brings a watcher that holds `before` to `now`: the lines of
// the elements whose stored values changed, compared bit for bit (so -0
// after 0 is a change), of a shell that became visible, and `s` when a
// counter changed. Appends nothing and returns false when none did.
bool appendChangeBlock(const SceneSnapshot& before, const SceneSnapshot& now, std::string& out);

} // namespace tankduel
