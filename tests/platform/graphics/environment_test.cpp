/*
 * Checks that the environment blends towards its settings aloft as the height grows.
 */
#include "graphics/environment.h"

#include "support/world_test.h"

namespace toehold {
namespace {

using Weather = WorldTest;

TEST_F(Weather, ChangesWithHeightWhileTheSunStaysPut) {
    open(R"({"components": {"Environment": {"sunHeight": 10, "stars": 0.2,
                                            "aloft": {"from": 100, "to": 200, "stars": 1}}}})");
    // 150 is halfway from 100 to 200, giving 0.2 + 0.5 * 0.8 = 0.6; above 200 the value stays at
    // 1.
    for (const auto& [height, stars] : {std::pair{0.0f, 0.2f}, {150.0f, 0.6f}, {900.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(Environment::at(height).stars, stars);
        EXPECT_EQ(Environment::at(height).sunHeight, 10);
    }
}

} // namespace
} // namespace toehold
