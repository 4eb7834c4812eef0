/*
 * Simulates thirty seconds of position updates that arrive late, unevenly or not at all, and
 * checks that what is shown still moves at a steady speed. Arrivals go through the clock into the
 * timeline, and each frame then reads the place for the clock's time.
 */
#include "core/random.h"
#include "net/playback_clock.h"
#include "net/protocol.h"
#include "net/timeline.h"

#include <gtest/gtest.h>

#include <map>

namespace toehold::net {
namespace {

TEST(Playback, ASteadyRunLooksSteadyThroughJitterLossAndTheWrapOfTheStamps) {
    constexpr double frame = 1.0 / 60;
    constexpr double speed = 5;
    Random random(7);
    // Sorted by arrival, so a packet that was held up longer can come after one sent later.
    std::multimap<double, double> sentByArrival;
    for (double sent = 50; sent < 80; sent += stateInterval)
        if (random.unit() > 0.05f) sentByArrival.emplace(sent + random.between(0.12f, 0.18f), sent);

    PlaybackClock clock;
    Timeline<double> places;
    double shownBefore = 0;
    int frames = 0, unevenFrames = 0;
    for (double now = 50; now < 80; now += frame) {
        // Takes in whatever has arrived by this frame before the clock moves on.
        for (; !sentByArrival.empty() && sentByArrival.begin()->first <= now;
             sentByArrival.erase(sentByArrival.begin()))
            if (const auto time = clock.receive(PlaybackClock::stamp(sentByArrival.begin()->second)))
                places.add(*time, sentByArrival.begin()->second * speed);
        clock.advance(frame);
        if (places.empty()) continue;
        const auto span = places.advanceTo(clock.now());
        const double shown = std::lerp(span.from, span.to, span.fraction);
        // The first second is left out, while the clock is still settling.
        if (now > 51) {
            ASSERT_GE(shown, shownBefore);
            // The way takes 0.15 s on average, which leaves about as much for the playback delay.
            ASSERT_NEAR(now - shown / speed, 0.3, 0.08) << "the lag is the way plus the playback delay";
            ++frames;
            // A frame is uneven if its speed is off by more than 1 m/s out of 5.
            unevenFrames += std::abs((shown - shownBefore) / frame - speed) > 0.2 * speed;
        }
        shownBefore = shown;
    }
    EXPECT_LT(unevenFrames, frames / 100);
}

} // namespace
} // namespace toehold::net
