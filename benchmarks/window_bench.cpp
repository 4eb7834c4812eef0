/*
 * Measures the launch, the loading of scenes, the frames of Classic and the growth of the heap in
 * one running game. The four benchmarks share that game: launch creates it, changeScenes destroys
 * it, and the others work only in between. playClassic opens no scene itself and plays the one
 * that loadEachScene opened last.
 */
#include "device/window.h"
#include "figures.h"
#include "launch/game_launch.h"
#include "scene/scenes.h"

#include <malloc.h>

#include <fstream>

// The real window and renderer, on SDL's driver that needs no display. The benchmarks run in order, on one game.
namespace toehold::bench {
namespace {

struct Game {
    World world;
    Window window{"Toehold"};

    void play(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            world.step(1 / 60.0f);
            window.show();
        }
    }
};

std::optional<Game> game;

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double residentMegabytes() {
    double pages = 0;
    // The second number is the resident pages; the first, the whole address space, is read and
    // overwritten. 25,600 pages of 4096 bytes make 100 MB.
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(getpagesize()) / (1 << 20);
}

// Blocks that malloc maps on their own are counted apart from the rest, hence the sum. Freed
// memory that malloc keeps isn't counted, so growth means blocks still held.
double heapMegabytes() { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20); }

void launch(benchmark::State& state) {
    // The 0 leaves a driver that the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const double beforeMain = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    for (auto _ : state) {
        const double launching = secondsOf([] {
            game.emplace();
            GameLaunch{}.start();
            game->play(1);
        });
        report({"launch to the first picture", beforeMain + launching, 0.5, "s"});
    }
}
BENCHMARK(launch)->Iterations(1);

void loadEachScene(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string scene : {"HomeScene", "BabyMod", "ClassicGameMod"}) {
            const double loading = secondsOf([&] {
                scenes().open(scene);
                game->play(1);
            });
            report({"loading " + scene + " and drawing its first picture", loading, 0.5, "s"});
        }
    }
}
BENCHMARK(loadEachScene)->Iterations(1);

void playClassic(benchmark::State& state) {
    game->play(10);
    std::vector<double> frames;
    for (auto _ : state) frames.push_back(1000 * secondsOf([] { game->play(1); }));
    report({"a frame of Classic at 1280 × 720, drawn in software, median", percentile(frames, 0.5), 33, "ms"});
    report({"the game's memory in Classic, drawn in software", residentMegabytes(), 250, "MB"});
}
BENCHMARK(playClassic)->Iterations(100);

void changeScenes(benchmark::State& state) {
    const auto changeTwice = [] {
        for (const char* scene : {"HomeScene", "ClassicGameMod"}) {
            scenes().open(scene);
            game->play(3);
        }
    };
    // A first round, so that what the game loads once and keeps doesn't count as growth.
    changeTwice();
    const double before = heapMegabytes();
    for (auto _ : state) changeTwice();
    report({"growth of the heap over twenty scene changes", heapMegabytes() - before, 0.5, "MB"});
    // Closes the window and the world here, not among the statics after main.
    game.reset();
}
BENCHMARK(changeScenes)->Iterations(10);

} // namespace
} // namespace toehold::bench
