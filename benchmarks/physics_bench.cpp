/*
 * Measures a capsule cast and a physics step in a world of 20,000 boxes. Each benchmark makes its
 * own World and then has buildSpiral fill it, through world(), before the clock starts.
 * microsecondsEach gives the mean over the fixed number of iterations, not a median.
 */
#include "figures.h"
#include "physics/physics.h"
#include "physics/rigid_body.h"

namespace toehold::bench {
namespace {

constexpr int colliders = 20'000;

/// Boxes along a rising spiral, added in order as a course's are. Returns the middles of their tops.
std::vector<Vec3> buildSpiral() {
    std::vector<Vec3> tops;
    for (int i = 0; i < colliders; ++i) {
        const Quat turn = fromYaw(float(i) * 1.1f);
        const Handle<Object> box = world().create("Box");
        // Each box lies 0.015 higher than the last, so the spiral rises to about 300.
        box->setPose(turn * axis::forward * 60.0f + axis::up * float(i) * 0.015f, turn);
        box->add<BoxCollider>();
        tops.push_back(box->position() + axis::up * 0.5f);
    }
    return tops;
}

template <class Work> double microsecondsEach(benchmark::State& state, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) work();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / double(state.iterations());
}

void capsuleCast(benchmark::State& state) {
    World scene;
    const std::vector<Vec3> tops = buildSpiral();
    const double each = microsecondsEach(state, [&] {
        // A random box each time spreads the casts over the whole spiral; picking it is part of
        // the time.
        const Vec3 top = tops[size_t(scene.random().below(colliders))];
        benchmark::DoNotOptimize(physics().cast(Capsule::around(top + axis::up, 0.35f, 0.15f), axis::down, 1));
    });
    report({"capsule cast among 20,000 colliders", each, 10, "µs"});
}
BENCHMARK(capsuleCast)->Iterations(100'000);

void stepWithAWalker(benchmark::State& state) {
    World scene;
    // The spiral is built as an argument, so the boxes are there before the walker is put on the
    // middle one.
    scene.spawn(Template::parse(R"({"components": {"CapsuleCollider": {"center": [0, 1, 0]},
                                                   "RigidBody": {"freezeRotation": true, "footing": {}}}})"),
                buildSpiral()[colliders / 2]);
    report({"physics step among 20,000 colliders",
            microsecondsEach(state, [&] { scene.step(scene.clock().physicsStep); }), 240, "µs"});
}
BENCHMARK(stepWithAWalker)->Iterations(10'000);

} // namespace
} // namespace toehold::bench
