#include "src/window/scene/position_update.h"

#include "src/window/scene/same_text.h"

namespace tankduel {

namespace {

// A tank's box as the hit test compares with it: its stored edges, the right
// and bottom ones summed in double.
struct TankBox {
    explicit TankBox(const ElementState& tank)
        : left(tank.x), right(double(tank.x) + double(tank.width)), top(tank.y),
          bottom(double(tank.y) + double(tank.height)) {}
    bool holds(double x, double y) const { return left < x && x < right && top < y && y < bottom; }
    double left, right, top, bottom;
};

// The four elements while a batch goes through them, with the tanks' boxes.
struct BatchScene {
    explicit BatchScene(const SceneModel::Change& change)
        : boxes{TankBox(change.element(Element::RedTank)), TankBox(change.element(Element::BlueTank))} {
        for (const Element e : kElements)
            elements[e.index()] = change.element(e);
    }

    // Applies one line; true when its shell hit.
    bool apply(const PositionLine& line) {
        if (!line.element)
            return false;
        const Element moved = *line.element;
        ElementState& state = elements[moved.index()];
        const int read = line.numbersRead;
        if (read > 0)
            state.x = line.values[0];
        if (read > 1)
            state.y = line.values[1];
        if (read > 2 && !keepsHeldAngle(state.angle, line.values[2]))
            state.angle = line.values[2];
        if (!moved.isShell()) {
            boxes[int(moved.side()) - 1] = TankBox(state);
            return false;
        }
        if (read < 3)
            return false;
        state.visible = true;
        // The shell's corner as just stored.
        return boxes[int(opponent(moved.side())) - 1].holds(line.values[0], line.values[1]);
    }

    ElementState elements[kElementCount];
    TankBox boxes[2]; // by side
};

// The first line before the last whose text differs from the last one's.
const PositionLine* firstDifferingText(std::span<const PositionLine> lines) {
    const std::string_view last = lines.back().text;
    for (const PositionLine& line : lines.first(lines.size() - 1))
        if (!sameText(line.text, last))
            return &line;
    return nullptr;
}

// What a line left: the element as now held and both counters so far.
LineOutcome outcomeOf(const BatchScene& batch, const PositionLine& line, bool hit, const std::int32_t before[2],
                      const std::uint32_t hits[2]) {
    const auto counter = [&](Side side) {
        const int i = int(side) - 1;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(before[i]) + hits[i]);
    };
    LineOutcome outcome{.hit = hit, .red = counter(Side::Red), .blue = counter(Side::Blue)};
    if (line.element) {
        const ElementState& held = batch.elements[line.element->index()];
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
    // Compared before the lock is taken: the texts are this worker's own.
    const PositionLine* differing = firstDifferingText(lines);
    SceneModel::Change change = scene.change();
    // Inside one hold of the lock only the last line can ever be seen in the
    // message field; the others still count as written.
    change.setEdit1Text(lines.back().text);
    if (differing != nullptr)
        change.noteOverwrittenEdit1Text(differing->text);
    // The lines go through a copy of the elements, stored back once: every
    // line still sees what the lines before it did, and nothing else can
    // change the scene while the lock is held.
    BatchScene batch(change);
    const std::int32_t before[2] = {change.counter(Side::Red), change.counter(Side::Blue)};
    std::uint32_t hits[2] = {0, 0}; // by side
    [[maybe_unused]] std::size_t i = 0;
    for (const PositionLine& line : lines) {
        const bool hit = batch.apply(line);
        if (hit)
            ++hits[int(line.element->side()) - 1];
        if constexpr (kOutcomes) {
            if (i < outcomes.size())
                outcomes[i++] = outcomeOf(batch, line, hit, before, hits);
        }
    }
    for (const Element e : kElements)
        change.setElement(e, batch.elements[e.index()]);
    for (const Side side : {Side::Red, Side::Blue})
        if (hits[int(side) - 1] > 0)
            change.scoreHits(side, hits[int(side) - 1]);
    return static_cast<int>(hits[0] + hits[1]);
}

} // namespace

bool shellHitsTank(const ElementState& shell, const ElementState& tank) {
    return TankBox(tank).holds(shell.x, shell.y);
}

int applyPositionLines(SceneModel& scene, std::span<const PositionLine> lines) {
    return applyAll<false>(scene, lines, {});
}

int applyPositionLines(SceneModel& scene, std::span<const PositionLine> lines, std::span<LineOutcome> outcomes) {
    return applyAll<true>(scene, lines, outcomes);
}

} // namespace tankduel
