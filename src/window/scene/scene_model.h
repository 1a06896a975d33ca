#pragma once
// The match scene as plain data: the four free elements, the last line shown
// in the message field, the score counters and what the score labels show.
//
// Thread contract: connection workers change the scene through an Edit, which
// holds the one scene lock for a whole change; the UI thread copies what it
// paints with snapshot(). Nobody ever waits for the UI thread here.

#include <atomic>
#include <cstdint>
#include <cstring>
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
    std::uint64_t edit1Version = 0; // raised by every setEdit1Text()
    // The lines written since the previous snapshot were not all the same
    // text, so one of them replaced another, whatever the last one is.
    bool edit1LinesDiffered = false;
    std::int32_t label1 = 0;        // value shown by Label1 (red side)
    std::int32_t label2 = 0;        // value shown by Label2 (blue side)

    const ElementState& operator[](ElementId id) const { return elements[int(id)]; }
};

// Whether two texts hold the same bytes. A position line (8 to 32 bytes)
// is compared a word at a time without a call: the scene compares every line
// of an unchanging stream.
inline bool sameText(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    if (n < 8 || n > 32)
        return n == 0 || std::memcmp(a.data(), b.data(), n) == 0;
    auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (word(a.data() + i) != word(b.data() + i))
            return false;
    return word(a.data() + n - 8) == word(b.data() + n - 8); // overlaps the one before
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
    class Edit {
    public:
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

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
    bool edit1Written_ = false;       // since the last snapshot
    bool edit1LinesDiffered_ = false; // since the last snapshot
    std::int32_t red_ = 0, blue_ = 0;
    std::int32_t label1_ = 0, label2_ = 0;
    bool dirty_ = false; // guarded by mutex_
    std::function<void()> onChanged_;
};

} // namespace tankduel
