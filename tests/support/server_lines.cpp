/*
 * Applies text lines to a SceneModel as the server would apply a batch. The span overload reads
 * lines with readPositionLine until the first one that does not read completely. It applies
 * everything read in one applyPositionLines call and only then throws for the bad line. The other
 * overloads turn lists, strings and reports into views and pass them on.
 */
#include "tests/support/server_lines.h"

#include "src/feed/number_text.h"
#include "src/feed/position_line.h"
#include "src/window/scene/position_update.h"

namespace tankduel::testing {

int applyLines(SceneModel& scene, std::span<const std::string_view> lines, const TFormatSettings& settings) {
    std::vector<PositionLine> read;
    std::string_view failed;
    for (std::string_view line : lines) {
        // failed receives the text that did not read, for the exception thrown later.
        read.push_back(readPositionLine(line, settings, &failed));
        // The incomplete line stays in read, so its complete part is still applied.
        if (!read.back().complete())
            break;
    }
    const int hits = applyPositionLines(scene, read);
    if (!read.empty() && !read.back().complete())
        throwNotValidFloat(failed);
    return hits;
}

int applyLines(SceneModel& scene, std::initializer_list<std::string_view> lines, const TFormatSettings& settings) {
    return applyLines(scene, std::span<const std::string_view>(lines.begin(), lines.size()), settings);
}

int applyLines(SceneModel& scene, const std::vector<std::string>& lines, const TFormatSettings& settings) {
    // Views into the caller's strings, valid only for this call.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return applyLines(scene, views, settings);
}

int applyReports(SceneModel& scene, const std::vector<PositionReport>& reports) {
    std::vector<std::string> lines;
    for (const PositionReport& report : reports) {
        std::string line = formatReport(report, u'.');
        // applyLines expects lines without their LF.
        line.pop_back(); // its LF
        lines.push_back(std::move(line));
    }
    return applyLines(scene, lines);
}

} // namespace tankduel::testing
