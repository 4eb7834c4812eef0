// What a frame of a running character's animator costs, in the middle of a blend.

#include "animation/animator.h"
#include "scene/world.h"

#include <benchmark/benchmark.h>

namespace toehold {
namespace {

void runningFrame(benchmark::State& state) {
    World world;
    const Handle<Animator> animator = world.create("Runner")->add<Animator>();
    animator->setController(loadAsset<AnimatorController>("player"));
    animator->setFloat("Speed", 4);
    for (auto _ : state) animator->advance(1 / 60.0f);
}
BENCHMARK(runningFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace toehold
