#pragma once
// Position reports in tests: picking one element's, and showing them in
// messages quoted, as the line they are written as (with a full stop),
// without its LF.

#include "src/feed/position_report.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tankduel {

inline std::ostream& operator<<(std::ostream& out, const PositionReport& report) {
    const std::string line = formatReport(report, u'.');
    return out << '\'' << std::string_view(line).substr(0, line.size() - 1) << '\'';
}

namespace testing {

// The reports of one element, in order.
inline std::vector<PositionReport> only(const std::vector<PositionReport>& reports, Side side, GameObject object) {
    std::vector<PositionReport> picked;
    for (const PositionReport& r : reports)
        if (r.side == side && r.object == object)
            picked.push_back(r);
    return picked;
}

} // namespace testing
} // namespace tankduel
