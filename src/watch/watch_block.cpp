/*
 * Writes watch blocks from copies of the scene, taking each element's order and line prefix from
 * kElementLines. The snapshot block holds every non-shell element, each visible shell and the
 * scores. The change block holds only the elements and scores that differ. Either block ends with
 * an empty line.
 */
#include "src/watch/watch_block.h"

#include "src/feed/line_verdict.h"
#include "src/window/scene/element_lines.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace tankduel {

namespace {

void appendNumber(std::string& out, std::int32_t value) {
    char text[16];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void appendElement(std::string& out, const ElementLine& line, const ElementState& element) {
    // The prefix is written as it stands, then x, a space, y, a semicolon and the angle.
    out += line.prefix;
    appendStoredNumber(out, element.x);
    out += ' ';
    appendStoredNumber(out, element.y);
    out += ';';
    appendStoredNumber(out, element.angle);
    out += '\n';
}

void appendScores(std::string& out, const SceneSnapshot& scene) {
    out += "s ";
    appendNumber(out, scene.red);
    out += ' ';
    appendNumber(out, scene.blue);
    out += '\n';
}

// Bit comparison, so 0 followed by -0 counts as a change.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameValues(const ElementState& a, const ElementState& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.angle, b.angle);
}

} // namespace

void appendSnapshotBlock(const SceneSnapshot& scene, std::string& out) {
    for (const ElementLine& line : kElementLines) {
        const ElementState& element = scene[line.id];
        if (!isShell(line.id) || element.visible)
            appendElement(out, line, element);
    }
    appendScores(out, scene);
    out += '\n';
}

bool appendChangeBlock(const SceneSnapshot& before, const SceneSnapshot& now, std::string& out) {
    const std::size_t start = out.size();
    for (const ElementLine& line : kElementLines) {
        const ElementState& was = before[line.id];
        const ElementState& is = now[line.id];
        // A hidden marker is not sent; once shown, it carries its values.
        if (isShell(line.id) && !is.visible)
            continue;
        // A shell that just became visible gets a line through the visible check, even when its
        // values did not change.
        if (!sameValues(was, is) || was.visible != is.visible)
            appendElement(out, line, is);
    }
    // The score line follows when either counter moved, and it carries both counters.
    if (before.red != now.red || before.blue != now.blue)
        appendScores(out, now);
    if (out.size() == start)
        return false;
    out += '\n';
    return true;
}

} // namespace tankduel
