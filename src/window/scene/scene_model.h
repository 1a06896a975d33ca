#pragma once
// The match scene as plain data: the four free elements, the last line shown
// in the message field, the score counters and what the score labels show.
//
// Thread contract: connection workers change the scene through an Edit, which
// holds the one scene lock for a whole change; the UI thread copies what it
// paints with snapshot(). Nobody ever waits for the UI thread here.

#include <atomic>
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

enum class ElementId { Image1, Image2, Ellipse1, Ellipse2 };
inline constexpr int kElementCount = 4;

struct SceneSnapshot {
    ElementState elements[kElementCount];
    std::string edit1;              // the last line, one character per byte
    std::uint64_t edit1Version = 0; // raised by every write of the field
    std::int32_t label1 = 0;        // value shown by Label1 (red side)
    std::int32_t label2 = 0;        // value shown by Label2 (blue side)

    const ElementState& operator[](ElementId id) const { return elements[int(id)]; }
};

class SceneModel {
public:
    // Every element at its design place, markers hidden, labels "0".
    SceneModel();
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    // Called, outside the lock, by the first change after a snapshot; the
    // window uses it to queue one repaint. Set it before any worker runs.
    void setOnChanged(std::function<void()> callback) { onChanged_ = std::move(callback); }

    // One whole change under the scene lock.
    class Edit {
    public:
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

        void setEdit1Text(std::string_view line);
        void setX(ElementId id, float x);
        void setY(ElementId id, float y);
        // Keeps the held angle when the new one is within 0.0001 of it.
        void setAngle(ElementId id, float degrees);
        void makeVisible(ElementId id);
        const ElementState& element(ElementId id) const { return model_.elements_[int(id)]; }

        std::int32_t& red() { return model_.red_; }
        std::int32_t& blue() { return model_.blue_; }
        void setLabel1(std::int32_t value);
        void setLabel2(std::int32_t value);

    private:
        friend class SceneModel;
        explicit Edit(SceneModel& model);
        SceneModel& model_;
        std::unique_lock<std::mutex> lock_;
        bool changed_ = false;
    };

    Edit edit() { return Edit(*this); }

    // Copies the scene for painting and re-arms the change callback.
    SceneSnapshot snapshot();
    // Same copy without re-arming, for tests and checks.
    SceneSnapshot peek() const;

private:
    SceneSnapshot copyLocked() const;

    mutable std::mutex mutex_;
    ElementState elements_[kElementCount];
    std::string edit1_;
    std::uint64_t edit1Version_ = 0;
    std::int32_t red_ = 0, blue_ = 0;
    std::int32_t label1_ = 0, label2_ = 0;
    bool dirty_ = false; // guarded by mutex_
    std::function<void()> onChanged_;
};

} // namespace tankduel
