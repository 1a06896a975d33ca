#include "src/window/scene/scene_model.h"

#include "src/window/scene/design_geometry.h"

namespace tankduel {

namespace {
ElementState startState(const design::Box& box, bool visible) {
    return {box.x, box.y, box.width, box.height, 0, visible};
}
} // namespace

SceneModel::SceneModel() {
    elements_[Element::RedTank.index()] = startState(design::kImage1, true);
    elements_[Element::BlueTank.index()] = startState(design::kImage2, true);
    elements_[Element::RedShell.index()] = startState(design::kEllipse1, false);
    elements_[Element::BlueShell.index()] = startState(design::kEllipse2, false);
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

void SceneModel::Change::setCounters(std::int32_t red, std::int32_t blue) {
    model_.red_ = red;
    model_.blue_ = blue;
}

SceneSnapshot SceneModel::copyLocked(bool withText) const {
    SceneSnapshot s;
    for (int i = 0; i < kElementCount; ++i)
        s.elements[i] = elements_[i];
    if (withText)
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

SceneSnapshot SceneModel::peekMatch() const {
    std::lock_guard lock(mutex_);
    return copyLocked(false);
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
