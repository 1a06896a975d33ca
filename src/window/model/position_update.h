#pragma once
// Gives received lines their meaning: shows each in the message field, moves
// and turns the element its two digits name, and for a shell tests for a hit
// on the opposing tank and raises that side's score.
//
// Called by connection workers, each with lines it has read itself. Numbers
// are read before the scene is locked; the lines are then applied in order
// in one change of the scene, so a hit test and its score update can never
// be split by another worker.

#include "feed/line_reader.h"
#include "feed/number_text.h"
#include "window/model/scene_model.h"

#include <span>
#include <string_view>

namespace tankduel {

// One line with its numbers read, ready to apply.
struct ReadLine {
    std::string_view line;
    signed char side = -1; // index of the digit pair, -1 for a line that only shows
    signed char numbersRead = 0; // x, y, angle read in order before one failed
    float values[3] = {};

    bool complete() const { return side < 0 || numbersRead == 3; }
};

ReadLine readPositionLine(std::string_view line, const TFormatSettings& settings);

// Applies the lines in order under one hold of the scene lock. Only the last
// may be incomplete: what it stored before its failing text stays stored, and
// then EConvertError is thrown so the caller ends the connection.
void applyReadLines(SceneModel& scene, std::span<const ReadLine> lines, const TFormatSettings& settings);

// One line: readPositionLine, then applyReadLines.
void applyPositionLine(SceneModel& scene, std::string_view line, const TFormatSettings& settings);

// The handler's work for one call: waits for a line, takes the whole lines
// that have already arrived behind it (up to kLinesPerChange), and applies
// them together, stopping at the first that fails. Throws what reading or
// applying throws.
inline constexpr int kLinesPerChange = 64;
void applyArrivedLines(SceneModel& scene, LineReader& socket, const TFormatSettings& settings);

// The open box test: the marker's top-left corner strictly inside the tank's
// unturned box, sums in double precision.
bool shellHitsTank(const ElementState& shell, const ElementState& tank);

} // namespace tankduel
