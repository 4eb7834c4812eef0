/*
 * Times whole steps of the game while the character hangs on a ledge, first on the course as it is
 * and then among ten times the colliders. Both benchmarks take their samples from timeHanging,
 * which plays up to the ledge and adds the ballast before the clock starts. The second one divides
 * by plainMedian, which the first one sets, so the first must run before it in the same process.
 */
#include "figures.h"
#include "playtest/course_run.h"

namespace toehold::bench {
namespace {

using namespace playtest;

constexpr int frames = 6000;

/// Copies of every collider's box, all around the course, until there are so many times as many.
void multiplyColliders(int factor) {
    for (const Handle<Collider>& collider : world().findAll<Collider>()) {
        const Bounds bounds = collider->bounds();
        // A factor of 10 adds nine copies and a factor of 1 none. Colliders with empty bounds have
        // no box to copy.
        for (int copy = 1; copy < factor && !bounds.empty(); ++copy) {
            const Handle<Object> object = world().create("Ballast");
            object->setPosition(bounds.centre() + fromYaw(40.0f * static_cast<float>(copy)) * axis::forward * 900.0f);
            object->add<BoxCollider>([&](BoxCollider& box) { box.size = bounds.extents() * 2.0f; });
        }
    }
}

/// Milliseconds of each whole frame, drawing aside, while the character hangs on the Classic course's first ledge.
std::vector<double> timeHanging(benchmark::State& state, int colliderFactor) {
    Playtest test({});
    test.launch({.scene = "ClassicGameMod"});
    Autopilot pilot(test);
    beginRun(pilot);
    const auto isHanging = [] { return Climber::ability() == "ClimbAbility"; };
    pilot.follow(findRoute(), isHanging);
    multiplyColliders(colliderFactor);
    // What the first steps after the copying cost falls into this wait, not into the samples.
    test.wait(1);

    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        test.step();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    test.check(isHanging(), "to have hung throughout");
    return times;
}

double plainMedian = 0;

void hanging(benchmark::State& state) {
    const std::vector<double> times = timeHanging(state, 1);
    plainMedian = percentile(times, 0.5);
    report({"game step while hanging on the Classic course, median", plainMedian, 0.5, "ms"});
    report({"the same, 99th percentile", percentile(times, 0.99), 2, "ms"});
}
BENCHMARK(hanging)->Iterations(frames);

void hangingAmongTenTimesTheColliders(benchmark::State& state) {
    report(
        {"the median with ten times the colliders", percentile(timeHanging(state, 10), 0.5) / plainMedian, 1.2, "×"});
}
BENCHMARK(hangingAmongTenTimesTheColliders)->Iterations(frames);

} // namespace
} // namespace toehold::bench
