#include "src/window/scene/scene_model.h"

#include "src/window/scene/design_geometry.h"

#include <cmath>

namespace tankduel {

namespace {
ElementState startState(const design::Box& box, bool visible) {
    return {box.x, box.y, box.width, box.height, 0, visible};
}
// A new angle this close to the held one (in degrees) keeps the held one.
constexpr double kAngleEpsilon = 0.0001;
} // namespace

SceneModel::SceneModel() {
    elements_[int(ElementId::Image1)] = startState(design::kImage1, true);
    elements_[int(ElementId::Image2)] = startState(design::kImage2, true);
    elements_[int(ElementId::Ellipse1)] = startState(design::kEllipse1, false);
    elements_[int(ElementId::Ellipse2)] = startState(design::kEllipse2, false);
}

SceneModel::Change::Change(SceneModel& model) : model_(model), lock_(model.mutex_) {}

SceneModel::Change::~Change() {
    bool notify = changed_ && !model_.dirty_;
    if (changed_)
        model_.dirty_ = true;
    lock_.unlock();
    if (!notify || !model_.onChanged_)
        return;
    try {
        model_.onChanged_();
    } catch (...) {
        // No repaint was queued: unless the next change notifies again, the
        // window would never show this one nor any later one.
        lock_.lock();
        model_.dirty_ = false;
    }
}

void SceneModel::Change::setEdit1Text(std::string_view line) {
    // Once the lines are known to differ, no more comparing until the next
    // snapshot; equal lines cost one comparison each.
    if (model_.edit1Written_ && !model_.edit1LinesDiffered_)
        model_.edit1LinesDiffered_ = !sameText(line, model_.edit1_);
    model_.edit1_.assign(line); // reuses capacity: no allocation per line
    model_.edit1Written_ = true;
    ++model_.edit1Version_;
    changed_ = true;
}

// Stores always, so the bits are exactly the ones given; only a new value
// needs a repaint.
void SceneModel::Change::setX(ElementId id, float x) {
    float& held = model_.elements_[int(id)].x;
    changed_ |= held != x;
    held = x;
}

void SceneModel::Change::setY(ElementId id, float y) {
    float& held = model_.elements_[int(id)].y;
    changed_ |= held != y;
    held = y;
}

void SceneModel::Change::setAngle(ElementId id, float degrees) {
    float& held = model_.elements_[int(id)].angle;
    // In double the difference of two nearby floats is exact; equal
    // infinities, whose difference is NaN, are caught by the first test.
    if (degrees == held || std::fabs(double(degrees) - double(held)) <= kAngleEpsilon)
        return;
    held = degrees;
    changed_ = true;
}

void SceneModel::Change::makeVisible(ElementId id) {
    bool& visible = model_.elements_[int(id)].visible;
    changed_ |= !visible;
    visible = true;
}

void SceneModel::Change::setCounters(std::int32_t red, std::int32_t blue) {
    model_.red_ = red;
    model_.blue_ = blue;
}

void SceneModel::Change::scoreHit(Side side) {
    std::int32_t& counter = side == Side::Red ? model_.red_ : model_.blue_;
    // Wraps from the largest value to the smallest.
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + 1u);
    setLabel(side, counter);
}

void SceneModel::Change::setLabel(Side side, std::int32_t value) {
    (side == Side::Red ? model_.label1_ : model_.label2_) = value;
    changed_ = true;
}

SceneSnapshot SceneModel::copyLocked() const {
    SceneSnapshot s;
    for (int i = 0; i < kElementCount; ++i)
        s.elements[i] = elements_[i];
    s.edit1 = edit1_;
    s.edit1Version = edit1Version_;
    s.edit1LinesDiffered = edit1LinesDiffered_;
    s.red = red_;
    s.blue = blue_;
    s.label1 = label1_;
    s.label2 = label2_;
    return s;
}

SceneSnapshot SceneModel::peek() const {
    std::lock_guard lock(mutex_);
    return copyLocked();
}

SceneSnapshot SceneModel::snapshot() {
    std::lock_guard lock(mutex_);
    dirty_ = false;
    SceneSnapshot s = copyLocked();
    edit1Written_ = false;
    edit1LinesDiffered_ = false;
    return s;
}

} // namespace tankduel
