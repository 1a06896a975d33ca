/*
 * Writes the watch stream's blocks from copies of the scene. appendSnapshotBlock() writes every
 * tank, each visible shell and the scores, and appendChangeBlock() writes only what differs
 * between two copies. Both walk kElements in order, end the block with an empty line, and share
 * the helpers for element and score lines.
 */
#include "src/watch/format/watch_block.h"

#include "src/watch/format/stored_number.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace tankduel {

namespace {

void appendNumber(std::string& out, std::int32_t value) {
    char text[16];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void appendElement(std::string& out, Element id, const ElementState& element) {
    // The element's two digits come first with no space after them, then the values, as in "10290
    // 309.5;0".
    out += id.playerDigit();
    out += id.objectDigit();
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

// Compares bits, not values, so 0 and -0 differ, while two NaNs with the same bits count as equal.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameValues(const ElementState& a, const ElementState& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.angle, b.angle);
}

} // namespace

void appendSnapshotBlock(const SceneSnapshot& scene, std::string& out) {
    for (const Element id : kElements) {
        const ElementState& element = scene[id];
        if (!id.isShell() || element.visible)
            appendElement(out, id, element);
    }
    appendScores(out, scene);
    out += '\n';
}

bool appendChangeBlock(const SceneSnapshot& before, const SceneSnapshot& now, std::string& out) {
    const std::size_t start = out.size();
    for (const Element id : kElements) {
        const ElementState& was = before[id];
        const ElementState& is = now[id];
        // A hidden marker is not sent; once shown, it carries its values.
        if (id.isShell() && !is.visible)
            continue;
        // A shell that just became visible gets a line through the visible check, even when its
        // values did not change.
        if (!sameValues(was, is) || was.visible != is.visible)
            appendElement(out, id, is);
    }
    if (before.red != now.red || before.blue != now.blue)
        appendScores(out, now);
    // When nothing was appended there is no empty line either, so an empty block never reaches a
    // watcher.
    if (out.size() == start)
        return false;
    out += '\n';
    return true;
}

} // namespace tankduel
