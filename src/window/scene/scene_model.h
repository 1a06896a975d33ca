#pragma once
// The match scene as plain data: the four free elements, the last line shown
// in the message field, the score counters and what the score labels show.
//
// Thread contract: connection workers change the scene through a Change,
// which holds the one scene lock for a whole change; the UI thread copies what
// it paints with snapshot(). Nobody ever waits for the UI thread here.

#include "src/feed/element.h"
#include "src/window/scene/same_text.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace tankduel {

// A tank picture or a shell marker. Position is the top-left corner of the
// unturned box in scene coordinates; the angle is in degrees, clockwise.
struct ElementState {
    float x = 0, y = 0, width = 0, height = 0, angle = 0;
    bool visible = true;
};

struct SceneSnapshot {
    ElementState elements[kElementCount]; // by Element::index()
    std::string edit1;                    // the last line, bytes as byte_text.h reads them
    std::uint64_t edit1Version = 0;       // raised by every setEdit1Text()
    // The lines written since the previous snapshot were not all the same
    // text, so one of them replaced another, whatever the last one is.
    bool edit1LinesDiffered = false;
    std::int32_t red = 0, blue = 0; // the score counters
    std::int32_t label1 = 0;        // value shown by Label1 (red side)
    std::int32_t label2 = 0;        // value shown by Label2 (blue side)

    const ElementState& operator[](Element e) const { return elements[e.index()]; }
};

// A new angle this close to the held one (in degrees) keeps the held one.
inline constexpr double kAngleEpsilon = 0.0001;

inline bool keepsHeldAngle(float held, float degrees) {
    // In double the difference of two nearby floats is exact; equal
    // infinities, whose difference is NaN, are caught by the first test.
    return degrees == held || std::fabs(double(degrees) - double(held)) <= kAngleEpsilon;
}

class SceneModel {
public:
    // Every element at its design place, markers hidden, labels "0".
    SceneModel();
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    // Called, outside the lock, by the first change after a snapshot; the
    // window uses it to queue one repaint. Set it before any worker runs.
    // Should it throw, the change stays stored, the exception goes no
    // further, and the next change calls it again.
    void setOnChanged(std::function<void()> callback) { onChanged_ = std::move(callback); }

    // One whole change under the scene lock.
    class Change {
    public:
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        void setEdit1Text(std::string_view line);
        // A line written to the field before the last setEdit1Text() of this
        // change, which overwrote it unseen: only noted, for
        // SceneSnapshot::edit1LinesDiffered. Call it after that setEdit1Text().
        void noteOverwrittenEdit1Text(std::string_view line) {
            // The held text is the last line written; every earlier line
            // equals it exactly when all of them are the same.
            if (!model_.edit1LinesDiffered_)
                model_.edit1LinesDiffered_ = !sameText(line, model_.edit1_);
        }
        void setX(Element e, float x);
        void setY(Element e, float y);
        // Keeps the held angle when the new one is within 0.0001 of it.
        void setAngle(Element e, float degrees);
        void makeVisible(Element e);
        // Stores the whole state as given: what a batch of lines made of a
        // copy of the element, worked out under this change's lock.
        void setElement(Element e, const ElementState& state);
        // Lines never hide a marker; a copy of another scene does, when it
        // starts over from that scene's start.
        void hide(Element e);
        const ElementState& element(Element e) const { return model_.elements_[e.index()]; }

        // Sets the score counters; the labels keep what they show.
        void setCounters(std::int32_t red, std::int32_t blue);
        // Raises the side's counter by one (the largest value wraps to the
        // smallest), then has its label show the new value.
        void scoreHit(Side side);
        // The same for `hits` hits at once.
        void scoreHits(Side side, std::uint32_t hits);
        // Has the side's label show `value` (tests and tools).
        void setLabel(Side side, std::int32_t value);
        std::int32_t counter(Side side) const { return side == Side::Red ? model_.red_ : model_.blue_; }

    private:
        friend class SceneModel;
        explicit Change(SceneModel& model);
        SceneModel& model_;
        std::unique_lock<std::mutex> lock_;
        bool changed_ = false;
    };

    Change change() { return Change(*this); }

    // Copies the scene for painting and re-arms the change callback.
    SceneSnapshot snapshot();
    // Same copy without re-arming, for tests and checks.
    SceneSnapshot peek() const;
    // The match alone (elements, counters, labels; `edit1` left empty),
    // without re-arming: the watch stream's tick, which must not copy the
    // last line under the lock the workers wait for.
    SceneSnapshot peekMatch() const;

private:
    SceneSnapshot copyLocked(bool withText = true) const;

    mutable std::mutex mutex_;
    ElementState elements_[kElementCount];
    std::string edit1_;
    std::uint64_t edit1Version_ = 0;
    bool edit1Written_ = false;       // since the last snapshot
    bool edit1LinesDiffered_ = false; // since the last snapshot
    std::int32_t red_ = 0, blue_ = 0;
    std::int32_t label1_ = 0, label2_ = 0;
    bool dirty_ = false; // guarded by mutex_
    std::function<void()> onChanged_;
};

// The setters a worker calls for every line, inline: they are a few
// instructions each.

// Stores always, so the bits are exactly the ones given; only a new value
// needs a repaint.
inline void SceneModel::Change::setX(Element e, float x) {
    float& held = model_.elements_[e.index()].x;
    changed_ |= held != x;
    held = x;
}

inline void SceneModel::Change::setY(Element e, float y) {
    float& held = model_.elements_[e.index()].y;
    changed_ |= held != y;
    held = y;
}

inline void SceneModel::Change::setAngle(Element e, float degrees) {
    float& held = model_.elements_[e.index()].angle;
    if (keepsHeldAngle(held, degrees))
        return;
    held = degrees;
    changed_ = true;
}

inline void SceneModel::Change::makeVisible(Element e) {
    bool& visible = model_.elements_[e.index()].visible;
    changed_ |= !visible;
    visible = true;
}

inline void SceneModel::Change::hide(Element e) {
    bool& visible = model_.elements_[e.index()].visible;
    changed_ |= visible;
    visible = false;
}

inline void SceneModel::Change::setElement(Element e, const ElementState& state) {
    ElementState& held = model_.elements_[e.index()];
    changed_ |= held.x != state.x || held.y != state.y || held.angle != state.angle || held.visible != state.visible;
    held = state;
}

inline void SceneModel::Change::scoreHit(Side side) {
    scoreHits(side, 1);
}

inline void SceneModel::Change::scoreHits(Side side, std::uint32_t hits) {
    std::int32_t& counter = side == Side::Red ? model_.red_ : model_.blue_;
    // Wraps from the largest value to the smallest.
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) + hits);
    setLabel(side, counter);
}

inline void SceneModel::Change::setLabel(Side side, std::int32_t value) {
    (side == Side::Red ? model_.label1_ : model_.label2_) = value;
    changed_ = true;
}

} // namespace tankduel
