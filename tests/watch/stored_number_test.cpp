// The text of a stored 32-bit value, as the watch stream's lines and the
// verdicts of check and listen write it, and its reading back.

#include "src/watch/format/stored_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tankduel {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(StoredNumber, ShortestWithAFullStop) {
    const std::pair<float, const char*> cases[] = {
        {290.0f, "290"},
        {309.5f, "309.5"},
        {1e20f, "1e+20"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {0.1f, "0.1"},
        {-45.75f, "-45.75"},
        {1e-45f, "1e-45"},
        // The exponent form only where it is shorter; a tie keeps the plain one.
        {33554436.0f, "33554436"},
        {10000.0f, "10000"},
        {100000.0f, "1e+05"},
        {1e38f, "1e+38"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {90.00009f, "90.00009"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(storedNumberText(value), text) << text;
        float back = 1;
        EXPECT_TRUE(readStoredNumber(text, back)) << text;
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << text;
        EXPECT_EQ(back, value) << text;
    }
}

} // namespace
} // namespace tankduel
