#include "src/window/scene/position_update.h"

namespace tankduel {

namespace {

// True when the line's shell hit.
bool apply(SceneModel::Change& change, const PositionLine& line) {
    if (!line.element)
        return false;
    const Element moved = *line.element;
    if (line.numbersRead > 0)
        change.setX(moved, line.values[0]);
    if (line.numbersRead > 1)
        change.setY(moved, line.values[1]);
    if (line.numbersRead > 2)
        change.setAngle(moved, line.values[2]);
    if (line.numbersRead < 3 || !moved.isShell())
        return false;
    change.makeVisible(moved);
    if (!shellHitsTank(change.element(moved), change.element(targetOf(moved.side()))))
        return false;
    change.scoreHit(moved.side());
    return true;
}

LineOutcome outcomeOf(const SceneModel::Change& change, const PositionLine& line, bool hit) {
    LineOutcome outcome{.hit = hit, .red = change.counter(Side::Red), .blue = change.counter(Side::Blue)};
    if (line.element) {
        const ElementState& held = change.element(*line.element);
        outcome.held[0] = held.x;
        outcome.held[1] = held.y;
        outcome.held[2] = held.angle;
    }
    return outcome;
}

template <bool kOutcomes>
int applyAll(SceneModel& scene, std::span<const PositionLine> lines, std::span<LineOutcome> outcomes) {
    if (lines.empty())
        return 0;
    SceneModel::Change change = scene.change();
    // Inside one hold of the lock only the last line can ever be seen in the
    // message field; the others still count as written.
    change.setEdit1Text(lines.back().text);
    for (const PositionLine& line : lines.first(lines.size() - 1))
        change.noteOverwrittenEdit1Text(line.text);
    int hits = 0;
    [[maybe_unused]] std::size_t i = 0;
    for (const PositionLine& line : lines) {
        const bool hit = apply(change, line);
        hits += hit;
        if constexpr (kOutcomes) {
            if (i < outcomes.size())
                outcomes[i++] = outcomeOf(change, line, hit);
        }
    }
    return hits;
}

} // namespace

bool shellHitsTank(const ElementState& shell, const ElementState& tank) {
    const double mx = shell.x, my = shell.y;
    const double tx = tank.x, ty = tank.y;
    return tx < mx && mx < tx + double(tank.width) && ty < my && my < ty + double(tank.height);
}

int applyPositionLines(SceneModel& scene, std::span<const PositionLine> lines) {
    return applyAll<false>(scene, lines, {});
}

int applyPositionLines(SceneModel& scene, std::span<const PositionLine> lines, std::span<LineOutcome> outcomes) {
    return applyAll<true>(scene, lines, outcomes);
}

} // namespace tankduel
