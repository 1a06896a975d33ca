#pragma once
// Gives a received line its meaning: shows it in the message field, moves and
// turns the element its two digits name, and for a shell tests for a hit on
// the opposing tank and raises that side's score.
//
// Called by connection workers, each with the line it has read itself. The
// whole line is applied in one change of the scene, so a hit test and its
// score update can never be split by another worker.

#include "feed/number_text.h"
#include "window/model/scene_model.h"

#include <string_view>

namespace tankduel {

// Throws EConvertError for a number text that does not read; what the line
// stored before that text stays stored, and the caller ends the connection.
void applyPositionLine(SceneModel& scene, std::string_view line, const TFormatSettings& settings);

// The open box test: the marker's top-left corner strictly inside the tank's
// unturned box, sums in double precision.
bool shellHitsTank(const ElementState& shell, const ElementState& tank);

} // namespace tankduel
