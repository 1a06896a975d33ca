#pragma once
// Lines applied to a scene as the server applies a batch, for tests that
// need the server's picture of some lines without a connection: read with
// its one-pass reading and applied in one change, in order. A line whose
// number text does not read is applied as far as it read and ends the batch:
// the lines after it are not applied, and its EConvertError is thrown, as the
// window's handler raises it.

#include "src/feed/decimal_separator.h"
#include "src/feed/position_report.h"
#include "src/window/scene/scene_model.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tankduel::testing {

// The lines, each without its LF; the hits they scored.
int applyLines(SceneModel& scene, std::span<const std::string_view> lines,
               const TFormatSettings& settings = TFormatSettings{u'.'});
int applyLines(SceneModel& scene, std::initializer_list<std::string_view> lines,
               const TFormatSettings& settings = TFormatSettings{u'.'});
int applyLines(SceneModel& scene, const std::vector<std::string>& lines,
               const TFormatSettings& settings = TFormatSettings{u'.'});

// A client's reports, as it writes them (formatReport, with a full stop).
int applyReports(SceneModel& scene, const std::vector<PositionReport>& reports);

} // namespace tankduel::testing
