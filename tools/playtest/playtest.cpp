/*
 * Plays the game frame by frame for a scenario. The waits all come down to step(), which chooses
 * the frame's length, paces it, moves the world on and fails if a component threw. A launch has to
 * come before any step, and it quits the running game first. Patience is counted in seconds of
 * frames, except in waitInRealTime, which goes by the wall clock.
 */
#include "playtest/playtest.h"

#include "device/offscreen_renderer.h"
#include "input/input.h"
#include "online/online.h"
#include "playtest/climber.h"
#include "scene/scenes.h"
#include "store/store.h"
#include "ui/label.h"

#include <thread>

namespace toehold::playtest {

using WallClock = std::chrono::steady_clock;

namespace {

WallClock::duration wallTime(float seconds) {
    return std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<float>(seconds));
}

// A stall comes about once in this many seconds of play, never two close together, and lasts between these two.
constexpr float meanTimeBetweenStalls = 3;
constexpr float shortestStall = 0.1f, longestStall = 0.3f;

} // namespace

// Stalls draw from a stream of their own, so switching hitches on does not shift the numbers that
// random() hands to the scenario.
Playtest::Playtest(Options options)
    : options_(std::move(options)), random_(~options_.seed), stalls_(options_.seed * 0x9e3779b97f4a7c15u + 1) {
    if (options_.dataFolder.empty()) options_.dataFolder = temporaryData_.emplace().path();
    // With a mean of 3 the gap is drawn between 1 and 5 seconds, so two stalls are at least a
    // second apart unless stallWithin() moves one forward.
    untilStall_ = stalls_.between(1, 2 * meanTimeBetweenStalls - 1);
}

Playtest::~Playtest() { quit(); }

void Playtest::launch(GameLaunch launch) {
    quit();
    world_ = std::make_unique<World>(options_.seed);
    renderer_ = std::make_unique<OffscreenRenderer>();
    input().screenSize = Vec2(options_.width, options_.height);
    if (launch.dataFolder.empty()) launch.dataFolder = options_.dataFolder;
    launch.start();
    step();
}

// Also runs at the start of the first launch, when both pointers are still empty.
void Playtest::quit() {
    renderer_.reset();
    world_.reset();
    store().close();
}

float Playtest::nextFrameTime() {
    // Without hitches the countdown stands still, because the first test already decides.
    if (!options_.hitches || (untilStall_ -= frameTime()) > 0) return frameTime();
    untilStall_ = stalls_.between(1, 2 * meanTimeBetweenStalls - 1);
    return stalls_.between(shortestStall, longestStall);
}

void Playtest::stallWithin(float seconds) {
    // Not in the last frame, which may be over before the gesture's end.
    if (options_.hitches) untilStall_ = stalls_.between(frameTime(), std::max(seconds - frameTime(), frameTime()));
}

void Playtest::step() {
    lastFrameTime_ = nextFrameTime();
    if (realTime) {
        // After a stall it hurries for a few frames at most.
        nextFrame_ = std::max(nextFrame_ + wallTime(lastFrameTime_), WallClock::now() - wallTime(0.25f));
        // A due time in the past does not sleep. At 60 fps a backlog of 0.25 s is made up in about
        // 15 frames run back to back.
        std::this_thread::sleep_until(nextFrame_);
    } else if (const Online* online = world().findSystem<Online>(); online && online->isBusy()) {
        // Otherwise a scenario's patience would run out in the instant that an answer takes.
        std::this_thread::sleep_for(wallTime(lastFrameTime_));
    }
    beforeFrame();
    world().step(lastFrameTime_);
    if (world().faultCount() > 0) fail("a component threw; see the log");
    afterFrame();
}

// At 60 fps, wait(0.1f) plays six frames: after five the sum is 0.083, still under the limit of
// 0.092. A stalled frame counts with its full length.
void Playtest::wait(float seconds) {
    // Half a frame short counts as there, as a count of whole frames would have it.
    for (float waited = 0; waited < seconds - frameTime() / 2; waited += lastFrameTime_) step();
}

// The condition is tested before the first frame and again after the last, so one that already
// holds costs no frame.
bool Playtest::stepUntil(const std::function<bool()>& condition, float seconds) {
    for (float waited = 0; !condition(); waited += lastFrameTime_) {
        if (waited >= seconds) return false;
        step();
    }
    return true;
}

void Playtest::waitFor(const std::string& what, const std::function<bool()>& condition, float seconds) {
    if (!stepUntil(condition, seconds)) fail("waited in vain for " + what);
}

void Playtest::waitInRealTime(const std::string& what, const std::function<bool()>& condition, float seconds) {
    const bool wasRealTime = std::exchange(realTime, true);
    for (const auto deadline = WallClock::now() + wallTime(seconds); !condition(); step())
        if (WallClock::now() > deadline) fail("waited in vain for " + what);
    realTime = wasRealTime;
}

// Before a launch there is no scene or clock to report, so the problem stands alone.
void Playtest::fail(const std::string& problem) const {
    if (!world_) throw Failure(problem);
    throw Failure(fmt::format("{} (in {} at {:.1f} s; {})", problem, scenes().currentName(), world().clock().realTime,
                              Climber::describeLocalPlayer()));
}

Object& Playtest::object(std::string_view path) const {
    const Handle<Object> found = world().find(path);
    if (!found) fail(fmt::format("there is no \"{}\"", path));
    return *found;
}

// A missing object counts as not shown, so this can be polled while a scene is still coming up,
// where object() would fail.
bool Playtest::isShown(std::string_view path) const {
    const Handle<Object> found = world().find(path);
    return found && found->isActive();
}

std::string Playtest::text(std::string_view path) const {
    const Handle<Label> label = object(path).getInChildren<Label>();
    if (!label) fail(fmt::format("\"{}\" has no label", path));
    return label->text;
}

OffscreenRenderer& Playtest::renderer() { return *renderer_; }

void Playtest::shot(const std::string& name) {
    // Only pictures really taken are numbered: the third, called "goal", becomes "03-goal.png".
    if (options_.shots.empty() || !world_) return;
    const std::string file = fmt::format("{:02}-{}.png", ++shotCount_, name);
    renderer_->draw(options_.width, options_.height).writePng(options_.shots / file);
}

} // namespace toehold::playtest
