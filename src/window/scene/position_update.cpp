#include "src/window/scene/position_update.h"

namespace tankduel {

namespace {

struct Case {
    ElementId moved;
    bool shell;
    ElementId target; // the opposing tank, for shells
    Side side;
};

// Indexed by UpdateCase.
constexpr Case kCases[] = {
    {ElementId::Image1, false, ElementId::Image1, Side::Red},   // RedTank
    {ElementId::Ellipse1, true, ElementId::Image2, Side::Red},  // RedShell
    {ElementId::Image2, false, ElementId::Image2, Side::Blue},  // BlueTank
    {ElementId::Ellipse2, true, ElementId::Image1, Side::Blue}, // BlueShell
};

void apply(SceneModel::Change& change, const PositionLine& line) {
    if (line.update == UpdateCase::None)
        return;
    const Case& c = kCases[int(line.update)];
    if (line.numbersRead > 0)
        change.setX(c.moved, line.values[0]);
    if (line.numbersRead > 1)
        change.setY(c.moved, line.values[1]);
    if (line.numbersRead > 2)
        change.setAngle(c.moved, line.values[2]);
    if (line.numbersRead < 3 || !c.shell)
        return;
    change.makeVisible(c.moved);
    if (shellHitsTank(change.element(c.moved), change.element(c.target)))
        change.scoreHit(c.side);
}

} // namespace

bool shellHitsTank(const ElementState& shell, const ElementState& tank) {
    const double mx = shell.x, my = shell.y;
    const double tx = tank.x, ty = tank.y;
    return tx < mx && mx < tx + double(tank.width) && ty < my && my < ty + double(tank.height);
}

void applyPositionLines(SceneModel& scene, std::span<const PositionLine> lines) {
    if (lines.empty())
        return;
    SceneModel::Change change = scene.change();
    // Inside one hold of the lock only the last line can ever be seen in the
    // message field; the others still count as written.
    change.setEdit1Text(lines.back().text);
    for (const PositionLine& line : lines.first(lines.size() - 1))
        change.noteOverwrittenEdit1Text(line.text);
    for (const PositionLine& line : lines)
        apply(change, line);
}

} // namespace tankduel
