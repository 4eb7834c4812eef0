// What the busiest menu costs the processor in a frame, apart from the renderer.

#include "input/input.h"
#include "launch/game_launch.h"
#include "paint/painter.h"

#include <benchmark/benchmark.h>

namespace toehold {
namespace {

void achievementsFrame(benchmark::State& state) {
    World world;
    input().screenSize = {1920, 1080};
    GameLaunch{.scene = "HomeScene"}.start();
    world.step(1 / 60.0f);
    world.find("Achievements")->setActive(true);
    Painter painter;
    Overlay overlay;
    for (auto _ : state) {
        world.step(1 / 60.0f);
        OverlaySource::collect(overlay, input().screenSize);
    }
    state.counters["triangles"] = static_cast<double>(overlay.screen.indices.size() / 3);
    state.counters["batches"] = static_cast<double>(overlay.screen.batches.size());
}
BENCHMARK(achievementsFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace toehold
