/*
 * Counts the living particles of an emitter over time at two frame rates.
 */
#include "graphics/particle_system.h"
#include "support/world_test.h"

namespace toehold {
namespace {

using Particles = WorldTest;

TEST_F(Particles, AreBornAtTheirRateAtAnyFrameRateAndLiveOutTheirTime) {
    for (const int rate : {30, 90}) {
        fps = rate;
        const Handle<ParticleSystem> puff =
            spawn(R"({"components": {"ParticleSystem": {"rate": 25, "burst": 5, "lifetime": 2}}})")
                ->get<ParticleSystem>();
        runFor(1);
        // The burst of 5 plus 25 in one second; the one either way is for a birth on the edge of a
        // frame.
        EXPECT_NEAR(static_cast<double>(puff->particles().size()), 30, 1);
        puff->stop();
        runFor(1.9f);
        EXPECT_FALSE(puff->particles().empty());
        runFor(0.2f);
        EXPECT_TRUE(puff->particles().empty());
    }
    // A fresh generator gives the same first number only if nothing has drawn from the world's.
    EXPECT_EQ(world().random().next(), Random().next()) << "they leave the game's numbers alone";
}

} // namespace
} // namespace toehold
