// The demo's simulated match, read the way the server reads it: every line
// it writes cuts and reads with the server's own code, every element stays
// in the field, shells leave the barrel and fly straight, and the hits it
// counts are exactly the scores the server's line application gives.

#include "src/client/sim/demo_match.h"
#include "src/client/sim/simulation.h"
#include "src/feed/number_text.h"
#include "src/window/scene/design_geometry.h"
#include "tests/support/position_message.h"
#include "tests/support/server_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

namespace tankduel {
namespace {

constexpr int kMinutes = 2;
constexpr double kTankSize = design::kTankSize;
constexpr double kShellWidth = design::kShellWidth, kShellHeight = design::kShellHeight;
constexpr double kRounding = 0.02; // two coordinates rounded to hundredths

struct Read {
    int side, object;
    float x, y, angle;
};

// The line as the server's cut and number reading see it.
Read readBack(const std::string& line, const TFormatSettings& settings) {
    PositionMessage m = CutPositionMessage(std::string_view(line).substr(0, line.size() - 1));
    Read r{};
    EXPECT_TRUE(m.n == "1" || m.n == "2") << line;
    EXPECT_TRUE(m.gun == "0" || m.gun == "1") << line;
    r.side = m.n == "1" ? 1 : 2;
    r.object = m.gun == "1" ? 1 : 0;
    EXPECT_TRUE(tryStrToSingle(m.x, settings, r.x)) << line;
    EXPECT_TRUE(tryStrToSingle(m.y, settings, r.y)) << line;
    EXPECT_TRUE(tryStrToSingle(m.u, settings, r.angle)) << line;
    return r;
}

double sinDeg(double a) {
    return std::sin(a * std::numbers::pi / 180);
}
double cosDeg(double a) {
    return std::cos(a * std::numbers::pi / 180);
}

class DemoMatchTest : public ::testing::TestWithParam<std::pair<std::uint32_t, char16_t>> {
protected:
    // Plays kMinutes of the match, applying every line to a server scene and
    // checking each on the way.
    void play() {
        auto [seed, separator] = GetParam();
        const TFormatSettings settings{separator};
        DemoMatch match(seed);
        std::vector<PositionReport> reports;
        for (int tick = 0; tick < kMinutes * 60 * simulation::kTicksPerSecond; ++tick) {
            reports.clear();
            match.step(reports);
            for (const PositionReport& u : reports) {
                std::string line = formatReport(u, separator);
                Read r = readBack(line, settings);
                checkInField(r, line);
                if (r.object == 1)
                    checkShellPath(r, line);
                else
                    lastTank[r.side] = r;
                ASSERT_NO_THROW(
                    testing::applyLines(scene, {std::string_view(line).substr(0, line.size() - 1)}, settings))
                    << line;
            }
        }
        red = {match.shots(Side::Red), match.hits(Side::Red)};
        blue = {match.shots(Side::Blue), match.hits(Side::Blue)};
    }

    void checkInField(const Read& r, const std::string& line) {
        const double w = r.object == 1 ? kShellWidth : kTankSize;
        const double h = r.object == 1 ? kShellHeight : kTankSize;
        EXPECT_GE(r.x, simulation::kFieldLeft) << line;
        EXPECT_GE(r.y, simulation::kFieldTop) << line;
        EXPECT_LE(r.x + w, simulation::kFieldRight) << line;
        EXPECT_LE(r.y + h, simulation::kFieldBottom) << line;
    }

    // A shell either leaves the muzzle of its own tank, turned as the tank
    // is, or goes on from its last place by one step along its own angle.
    void checkShellPath(const Read& r, const std::string& line) {
        const Read& tank = lastTank[r.side];
        const double cx = r.x + kShellWidth / 2, cy = r.y + kShellHeight / 2;
        const double tx = tank.x + kTankSize / 2, ty = tank.y + kTankSize / 2;
        const double reach = std::hypot(cx - tx, cy - ty);
        const bool launched = r.angle == tank.angle && std::abs(cx - (tx + reach * sinDeg(tank.angle))) < kRounding &&
                              std::abs(cy - (ty - reach * cosDeg(tank.angle))) < kRounding && reach > kTankSize / 2 &&
                              reach < kTankSize;
        bool flew = false;
        if (const auto& last = lastShell[r.side]) {
            const double step = std::hypot(r.x - last->x, r.y - last->y);
            flew = r.angle == last->angle && step > 1 && step < 10 &&
                   std::abs(r.x - (last->x + step * sinDeg(r.angle))) < kRounding &&
                   std::abs(r.y - (last->y - step * cosDeg(r.angle))) < kRounding;
        }
        EXPECT_TRUE(launched || flew) << line;
        launches += launched && !flew ? 1 : 0;
        lastShell[r.side] = r;
    }

    SceneModel scene;
    Read lastTank[3]{};
    std::optional<Read> lastShell[3];
    int launches = 0;
    std::pair<int, int> red, blue; // shots, hits
};

TEST_P(DemoMatchTest, LinesReadInFieldShellsFlyFromTheBarrelAndHitsMatchTheServersScore) {
    play();
    if (HasFatalFailure())
        return;
    SceneSnapshot s = scene.peek();
    EXPECT_EQ(s.label1, red.second);
    EXPECT_EQ(s.label2, blue.second);
    // Some shells hit, some miss, on both sides.
    EXPECT_GT(red.second, 0);
    EXPECT_GT(blue.second, 0);
    EXPECT_LT(red.second, red.first);
    EXPECT_LT(blue.second, blue.first);
    EXPECT_EQ(launches, red.first + blue.first);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoMatchTest,
                         ::testing::Values(std::pair{1u, u'.'}, std::pair{2u, u','}, std::pair{77u, u','}));

} // namespace
} // namespace tankduel
