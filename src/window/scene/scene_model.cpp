#include "window/model/scene_model.h"

#include <cmath>

namespace tankduel {

namespace {
// Design geometry of the free elements at the start of a match.
constexpr ElementState kDesign[kElementCount] = {
    {8, 128, 30, 30, 0, true},     // Image1, red tank
    {280, 128, 30, 30, 0, true},   // Image2, blue tank
    {248, 184, 10, 15, 0, false},  // Ellipse1, red shell
    {120, 160, 10, 15, 0, false},  // Ellipse2, blue shell
};
// A new angle this close to the held one (in degrees) keeps the held one.
constexpr double kAngleEpsilon = 0.0001;
} // namespace

SceneModel::SceneModel() {
    for (int i = 0; i < kElementCount; ++i)
        elements_[i] = kDesign[i];
}

SceneModel::Edit::Edit(SceneModel& model) : model_(model), lock_(model.mutex_) {}

SceneModel::Edit::~Edit() {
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

void SceneModel::Edit::setEdit1Text(std::string_view line) {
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
void SceneModel::Edit::setX(ElementId id, float x) {
    float& held = model_.elements_[int(id)].x;
    changed_ |= held != x;
    held = x;
}

void SceneModel::Edit::setY(ElementId id, float y) {
    float& held = model_.elements_[int(id)].y;
    changed_ |= held != y;
    held = y;
}

void SceneModel::Edit::setAngle(ElementId id, float degrees) {
    float& held = model_.elements_[int(id)].angle;
    // In double the difference of two nearby floats is exact; equal
    // infinities, whose difference is NaN, are caught by the first test.
    if (degrees == held || std::fabs(double(degrees) - double(held)) <= kAngleEpsilon)
        return;
    held = degrees;
    changed_ = true;
}

void SceneModel::Edit::makeVisible(ElementId id) {
    bool& visible = model_.elements_[int(id)].visible;
    changed_ |= !visible;
    visible = true;
}

void SceneModel::Edit::setLabel1(std::int32_t value) {
    model_.label1_ = value;
    changed_ = true;
}

void SceneModel::Edit::setLabel2(std::int32_t value) {
    model_.label2_ = value;
    changed_ = true;
}

SceneSnapshot SceneModel::copyLocked() const {
    SceneSnapshot s;
    for (int i = 0; i < kElementCount; ++i)
        s.elements[i] = elements_[i];
    s.edit1 = edit1_;
    s.edit1Version = edit1Version_;
    s.edit1LinesDiffered = edit1LinesDiffered_;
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
