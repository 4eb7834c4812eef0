#pragma once

#include "core/files.h"
#include "launch/game_launch.h"
#include "scene/world.h"

#include <chrono>

namespace toehold {
class OffscreenRenderer;
}

namespace toehold::playtest {

struct Options {
    int fps = 60;
    std::uint64_t seed = 1;
    bool hitches = false;               ///< now and then a frame stalls, as on a busy phone
    int width = 1280, height = 720;     ///< pixels of the screen that is played on
    std::filesystem::path shots;        ///< with none, nothing is drawn
    std::filesystem::path dataFolder;   ///< with none, a temporary one
    std::vector<std::string> arguments; ///< whatever followed the scenario's name
};

/// The scenario's outcome was not reached.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Runs the real game for a scenario, which is a plain function that waits by stepping the world. A scenario may read
/// whatever it likes, but acts only through `Hands`.
class Playtest {
public:
    /// Frames take their real time, as they must beside other processes. Otherwise they run as fast as they can.
    bool realTime = false;
    /// Before every frame.
    Event<> beforeFrame;
    /// After every frame that went well.
    Event<> afterFrame;

    explicit Playtest(Options options);
    ~Playtest();

    const Options& options() const { return options_; }
    const std::filesystem::path& dataFolder() const { return options_.dataFolder; }
    /// The player's own whims, apart from the game's numbers.
    Random& random() { return random_; }
    /// Seconds of a frame at the chosen rate, for what a player plans ahead.
    float frameTime() const { return 1.0f / static_cast<float>(options_.fps); }
    /// Seconds that the last frame took, stall and all: what the scenario's patience counts.
    float lastFrameTime() const { return lastFrameTime_; }
    /// With hitches, the next stall comes within so many seconds of play, where the seed says, so that a gesture too
    /// short for the usual spacing of stalls is tried through one.
    void stallWithin(float seconds);

    /// Starts the game, after quitting the one that runs. It gets this playtest's data folder unless it names one.
    void launch(GameLaunch launch);
    void quit();

    /// One frame. It fails when a component has thrown.
    void step();
    void wait(float seconds);
    /// Steps until the condition holds, for at most so many seconds of frames. Returns whether it does.
    [[nodiscard]] bool stepUntil(const std::function<bool()>& condition, float seconds);
    /// The same, but it fails with "waited in vain for <what>".
    void waitFor(const std::string& what, const std::function<bool()>& condition, float seconds = 10);
    /// For what another process or thread must do first: the frames and the limit take real time.
    void waitInRealTime(const std::string& what, const std::function<bool()>& condition, float seconds = 60);

    /// Fails with the problem, and with where the character was and what it was doing.
    [[noreturn]] void fail(const std::string& problem) const;
    void check(bool holds, const std::string& expectation) const {
        if (!holds) fail("expected " + expectation);
    }
    template <class A, class B> void checkEqual(const A& actual, const B& expected, const std::string& what) const {
        if (!(actual == expected)) fail(fmt::format("{} is {}, not {}", what, actual, expected));
    }

    /// The object with that path, as `World::find` takes it. It fails when there is none.
    Object& object(std::string_view path) const;
    bool isShown(std::string_view path) const;
    /// The text of the label on or beneath that object.
    std::string text(std::string_view path) const;

    /// Saves "<number>-<name>.png" when pictures were asked for.
    void shot(const std::string& name);
    OffscreenRenderer& renderer();

private:
    /// The frame time, and with hitches now and then a stall in its place.
    float nextFrameTime();

    Options options_;
    Random random_;
    Random stalls_;
    float untilStall_ = 0; ///< seconds of play
    float lastFrameTime_ = 0;
    std::optional<TemporaryFolder> temporaryData_;
    std::unique_ptr<OffscreenRenderer> renderer_;
    std::unique_ptr<World> world_;
    std::chrono::steady_clock::time_point nextFrame_;
    int shotCount_ = 0;
};

} // namespace toehold::playtest
