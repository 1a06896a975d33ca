// The scene model: design start state, stores without clamping or rounding,
// the angle epsilon, and the change callback that drives repaints.

#include "window/model/scene_model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace tankduel {
namespace {

class SceneModelTest : public ::testing::Test {
protected:
    SceneModelTest() {
        model.setOnChanged([this] { ++notifications; });
    }
    float angleAfter(float held, float next) {
        model.edit().setAngle(ElementId::Ellipse1, held);
        model.edit().setAngle(ElementId::Ellipse1, next);
        return model.peek()[ElementId::Ellipse1].angle;
    }

    SceneModel model;
    int notifications = 0;
};

TEST_F(SceneModelTest, StartsAtTheDesignPlaces) {
    struct Case {
        ElementId id;
        ElementState state;
    };
    const Case cases[] = {
        {ElementId::Image1, {8, 128, 30, 30, 0, true}},
        {ElementId::Image2, {280, 128, 30, 30, 0, true}},
        {ElementId::Ellipse1, {248, 184, 10, 15, 0, false}},
        {ElementId::Ellipse2, {120, 160, 10, 15, 0, false}},
    };
    const SceneSnapshot s = model.peek();
    for (const Case& c : cases) {
        const ElementState& e = s[c.id];
        SCOPED_TRACE(int(c.id));
        EXPECT_EQ(e.x, c.state.x);
        EXPECT_EQ(e.y, c.state.y);
        EXPECT_EQ(e.width, c.state.width);
        EXPECT_EQ(e.height, c.state.height);
        EXPECT_EQ(e.angle, 0);
        EXPECT_EQ(e.visible, c.state.visible);
    }
    EXPECT_EQ(s.edit1, "");
    EXPECT_EQ(s.label1, 0);
    EXPECT_EQ(s.label2, 0);
}

TEST_F(SceneModelTest, StoresPositionsAndAnglesUnchanged) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    for (float v : {309.5f, -0.25f, 1e-7f, 3.4e38f, inf, -inf, 370.0f, -725.5f}) {
        {
            auto edit = model.edit();
            edit.setX(ElementId::Image2, v);
            edit.setY(ElementId::Image2, -v);
            edit.setAngle(ElementId::Image2, v);
        }
        const ElementState e = model.peek()[ElementId::Image2];
        EXPECT_EQ(e.x, v);
        EXPECT_EQ(e.y, -v);
        EXPECT_EQ(e.angle, v) << "not reduced modulo 360";
        EXPECT_EQ(e.width, 30);
        EXPECT_EQ(e.height, 30);
    }
}

TEST_F(SceneModelTest, AngleWithinEpsilonKeepsTheHeldOne) {
    struct Case {
        float held, next, kept;
    };
    const Case cases[] = {
        {45, 45.00005f, 45},
        {45, 44.99995f, 45},
        {45, 45.0002f, 45.0002f},
        {0, 0.0001f, 0},                          // 0.0001f lies just below 0.0001
        {0, std::nextafter(0.0001f, 1.0f), std::nextafter(0.0001f, 1.0f)},
        {0, -0.00009f, 0},
        {359.99995f, 0, 0},                       // near in turn, not in value
        {1e30f, 1e30f, 1e30f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(angleAfter(c.held, c.next), c.kept) << c.held << " then " << c.next;
}

TEST_F(SceneModelTest, NotifiesOnlyTheFirstChangeAfterASnapshot) {
    model.snapshot();
    model.edit().setX(ElementId::Image1, 10);
    model.edit().setY(ElementId::Image1, 20);
    EXPECT_EQ(notifications, 1);
    model.peek(); // a peek does not re-arm
    model.edit().setX(ElementId::Image1, 11);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(model.snapshot()[ElementId::Image1].x, 11);
    model.edit().setLabel1(1);
    EXPECT_EQ(notifications, 2);
}

TEST_F(SceneModelTest, EditsThatChangeNothingDoNotNotify) {
    model.snapshot();
    {
        auto edit = model.edit();
        edit.setX(ElementId::Image1, 8);
        edit.setY(ElementId::Image1, 128);
        edit.setAngle(ElementId::Image1, 0.00005f);
        edit.makeVisible(ElementId::Image1);
    }
    EXPECT_EQ(notifications, 0);
    // The same line written again still counts: the user may have typed.
    model.edit().setEdit1Text("");
    EXPECT_EQ(notifications, 1);
}

TEST_F(SceneModelTest, EveryWriteOfTheFieldRaisesItsVersion) {
    const auto first = model.peek().edit1Version;
    model.edit().setEdit1Text("108 60;90");
    model.edit().setEdit1Text("108 60;90");
    const SceneSnapshot s = model.peek();
    EXPECT_EQ(s.edit1, "108 60;90");
    EXPECT_EQ(s.edit1Version, first + 2);
}

TEST_F(SceneModelTest, MarkersStayVisibleOnceShown) {
    model.edit().makeVisible(ElementId::Ellipse2);
    model.edit().setX(ElementId::Ellipse2, 1);
    EXPECT_TRUE(model.peek()[ElementId::Ellipse2].visible);
    EXPECT_FALSE(model.peek()[ElementId::Ellipse1].visible);
}

// Workers change the scene while the UI copies it: every copy is of whole
// changes, and the last change is never missed by the callback.
TEST(SceneModelThreads, CopiesSeeWholeChangesAndTheLastOneNotifies) {
    SceneModel model;
    std::atomic<int> notified{0};
    model.setOnChanged([&] { ++notified; });
    constexpr int kChanges = 20000;
    std::vector<std::thread> workers;
    for (int w = 0; w < 2; ++w)
        workers.emplace_back([&] {
            for (int i = 1; i <= kChanges; ++i) {
                auto edit = model.edit();
                edit.setX(ElementId::Image1, float(i));
                edit.setY(ElementId::Image1, float(-i));
            }
        });
    int torn = 0;
    for (int i = 0; i < 2000; ++i) {
        const ElementState e = model.snapshot()[ElementId::Image1];
        torn += e.x != -e.y && e.x != 8;
    }
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(torn, 0);
    const int before = notified;
    model.snapshot();
    model.edit().setX(ElementId::Image1, 0.5f);
    EXPECT_EQ(notified, before + 1);
}

} // namespace
} // namespace tankduel
