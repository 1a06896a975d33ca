/*
 * Holds the scene behind one mutex: an Edit locks it for its whole life and records whether
 * anything changed. On destruction it marks the model dirty and calls onChanged, outside the lock,
 * only for the first change since the last snapshot; snapshot() clears that mark so the next
 * change notifies again, while peek() leaves it.
 */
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
// In degrees: for example a held 90 and a new 90.00005 keep 90 and flag no change.
constexpr float kAngleEpsilon = 0.0001f;
} // namespace

SceneModel::SceneModel() {
    for (int i = 0; i < kElementCount; ++i)
        elements_[i] = kDesign[i];
}

SceneModel::Edit::Edit(SceneModel& model) : model_(model), lock_(model.mutex_) {}

// notify is decided under the lock; the callback runs after unlocking, so it never holds the scene
// lock.
SceneModel::Edit::~Edit() {
    bool notify = changed_ && !model_.dirty_;
    if (changed_)
        model_.dirty_ = true;
    lock_.unlock();
    if (notify && model_.onChanged_)
        model_.onChanged_();
}

void SceneModel::Edit::setEdit1Text(std::string_view line) {
    model_.edit1_.assign(line); // reuses capacity: no allocation per line
    ++model_.edit1Version_;
    changed_ = true;
}

void SceneModel::Edit::setX(ElementId id, float x) {
    model_.elements_[int(id)].x = x;
    changed_ = true;
}

void SceneModel::Edit::setY(ElementId id, float y) {
    model_.elements_[int(id)].y = y;
    changed_ = true;
}

void SceneModel::Edit::setAngle(ElementId id, float degrees) {
    float& held = model_.elements_[int(id)].angle;
    // Infinities compare as different (their difference is NaN).
    if (std::fabs(degrees - held) <= kAngleEpsilon)
        return;
    held = degrees;
    changed_ = true;
}

void SceneModel::Edit::makeVisible(ElementId id) {
    model_.elements_[int(id)].visible = true;
    changed_ = true;
}

void SceneModel::Edit::setLabel1(std::int32_t value) {
    model_.label1_ = value;
    changed_ = true;
}

void SceneModel::Edit::setLabel2(std::int32_t value) {
    model_.label2_ = value;
    changed_ = true;
}

// The caller must hold mutex_.
SceneSnapshot SceneModel::copyLocked() const {
    SceneSnapshot s;
    for (int i = 0; i < kElementCount; ++i)
        s.elements[i] = elements_[i];
    s.edit1 = edit1_;
    s.edit1Version = edit1Version_;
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
    // Cleared before copying, so any change after this copy notifies again.
    dirty_ = false;
    return copyLocked();
}

} // namespace tankduel
