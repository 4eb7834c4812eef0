#include "character/climbing/climb_up_state.h"
#include "core/log.h"
#include "feel.h"
#include "playtest/hanging.h"

namespace toehold::playtest {
namespace {

bool notHanging(const Sample& sample) { return !sample.hanging; }

Route routeOf(Playtest& test, std::string_view station) {
    return findRoute(&test.object(fmt::format("LedgeStations/{}", station)));
}

/// A measured move, which gets one go.
void reach(Autopilot& pilot, const Waypoint& waypoint) {
    pilot.test().check(pilot.attempt(waypoint),
                       fmt::format("\"{}\" to reach {}", waypoint.move, waypoint.object().path()));
}

/// The longest frame in the track, stall and all.
double longestFrame(const Track& track) {
    double longest = 0;
    for (size_t i = 1; i < track.size(); ++i)
        longest = std::max(longest, track.samples()[i].time - track.samples()[i - 1].time);
    return longest;
}

/// Follows the steps of a route that lead to or away from what is measured. A step missed through a stall, which a
/// player could not have foreseen either, is tried again from wherever the autopilot finds its way back to; one missed
/// in frames of the usual length is the game's fault and fails at once.
void reachAll(Autopilot& pilot, const Route& route, size_t from, size_t to) {
    constexpr int mostRetries = 3;
    Playtest& test = pilot.test();
    const Route steps(route.begin() + static_cast<long>(from), route.begin() + static_cast<long>(to));
    const Vec3 start = Climber::position();
    for (size_t next = 0, retries = 0; next < steps.size();) {
        Track track(test);
        if (pilot.attempt(*steps[next])) {
            ++next;
            continue;
        }
        const std::string missed = fmt::format("\"{}\" to reach {}", steps[next]->move, steps[next]->object().path());
        const double longest = longestFrame(track);
        test.check(longest > 1.5 * test.frameTime() && ++retries <= mostRetries, missed);
        log::info("missed {} through a frame of {:.2f} s; trying again", missed, longest);
        next = pilot.recover(steps, next, start);
    }
}

void reachAll(Autopilot& pilot, const Route& route, size_t from) { reachAll(pilot, route, from, route.size()); }

/// Follows a station's route up to its grab, and returns where that lies in the route.
size_t grab(Autopilot& pilot, const Route& route) {
    const auto grabbing = std::ranges::find(route, "grab", [](const Handle<Waypoint>& step) { return step->move; });
    pilot.test().check(grabbing != route.end(), "a ledge to grab");
    const auto at = static_cast<size_t>(grabbing - route.begin());
    reachAll(pilot, route, 0, at + 1);
    pilot.restUntil(never, 0.5f);
    return at;
}

/// Shimmies along the ledge, and returns the speed in the middle of it.
float shimmySpeed(Autopilot& pilot) {
    constexpr float from = 0.4f, to = 1.4f; // metres along the ledge
    Playtest& test = pilot.test();
    const Object& body = Climber::object();
    const Vec3 right = body.right(), facing = body.forward(), start = body.position();
    const auto along = [&](const Sample& sample) { return dot(sample.position - start, right); };
    Track track(test);
    test.check(steerFacing(
                   pilot, right, facing, [&] { return dot(body.position() - start, right) >= to; }, 4),
               "a shimmy along the ledge");
    const auto early = track.reaches(along, from), late = track.reaches(along, to);
    return (to - from) / static_cast<float>(late->time - early->time);
}

/// Seconds from the start of the move first seen in sample `from` until the feet come to rest and stay there, found
/// between the two frames on either side of that moment as if the feet went on evenly.
float settlingTime(const Track& track, size_t from) {
    constexpr float footStillness = 0.01f; // m from where a foot comes to rest
    const std::vector<Sample>& samples = track.samples();
    const Sample& rest = track.latest();
    const auto unsettled = [&](size_t i) {
        return std::max(distance(samples[i].leftFoot, rest.leftFoot), distance(samples[i].rightFoot, rest.rightFoot));
    };
    size_t still = samples.size() - 1;
    while (still > from && unsettled(still - 1) <= footStillness) --still;
    double settled = samples[still].time;
    if (still > from) {
        const float before = unsettled(still - 1), after = unsettled(still);
        settled -= (samples[still].time - samples[still - 1].time) * (footStillness - after) / (before - after);
    }
    return static_cast<float>(settled - (samples[from].time - samples[from].clipTime));
}

/// Presses jump with the stick held, in the character's frame: x right and y up.
void leaveHang(Autopilot& pilot, const Vec2& stick) {
    const Object& body = Climber::object();
    const Vec3 direction = body.right() * stick.x + body.forward() * stick.y, facing = body.forward();
    // The climb goes by the stick of two frames before, however long they took.
    for (int frame = 0; frame < 3; ++frame) pilot.steer(direction, facing);
    pilot.press("JumpButton");
    pilot.test().check(steerFacing(
                           pilot, direction, facing, [] { return !heldLedge(); }, 0.6f),
                       "to leave the hang");
}

} // namespace

void measureLedges(Autopilot& pilot, Figures& figures) {
    Playtest& test = pilot.test();
    {
        const Route route = routeOf(test, "Braced");
        const size_t at = grab(pilot, route);
        figures.add("shimmy-speed", shimmySpeed(pilot), "m/s");
        reachAll(pilot, route, at + 1);
    }
    {
        const Route route = routeOf(test, "PullUp");
        const size_t at = grab(pilot, route);
        Track track(test);
        reach(pilot, *route[at + 1]);
        const size_t up = track.find(notHanging);
        const size_t over = track.find([](const Sample& sample) { return sample.ability != "ClimbAbility"; }, up);
        test.check(over < track.size(), "the pull-up to end");
        figures.add("pull-up-time", spanOf(track, up, over, Pellor::Climbing::ClimbUpState::clipEnd), "s");
        reachAll(pilot, route, at + 2);
    }
    {
        // Straight up, so that where the hands happen to be does not matter. The hop starts from a hang at rest in
        // the frame in which the hang gives way, so the feet start alike at any rate, which they would not after a
        // grab from the air.
        const Route route = routeOf(test, "Hops");
        const size_t at = grab(pilot, route);
        Track track(test);
        leaveHang(pilot, {0.05f, 1});
        test.check(pilot.restUntil(heldLedge, 2), "a hop to the ledge above");
        pilot.restUntil(never, 1.5f);
        const size_t off = track.find(notHanging);
        figures.add("hop-distance", distance(track.latest().position, track.samples()[off - 1].position), "m");
        // Timed from the moment at which the hop's clip began, however far into the frame in which it is first seen.
        figures.add("hang-feet-settling-time", settlingTime(track, off), "s");
        reachAll(pilot, route, at + 2);
    }
    {
        // Off the end of a ledge and sideways, for the next one along.
        const Route route = routeOf(test, "FreeHop");
        const size_t at = grab(pilot, route);
        Track track(test);
        reach(pilot, *route[at + 1]);
        const size_t off = track.find(notHanging);
        float top = track.samples()[off - 1].position.y;
        for (size_t i = off; i < track.size() && !track.samples()[i].hanging; ++i)
            top = std::max(top, track.samples()[i].position.y);
        figures.add("leap-aside-rise", top - track.samples()[off - 1].position.y, "m");
        reachAll(pilot, route, at + 2);
    }
    {
        // With nothing behind, and the stick let go in the air.
        const Route route = routeOf(test, "LeapOff");
        const size_t at = grab(pilot, route);
        Track track(test);
        leaveHang(pilot, {0.05f, -1});
        test.check(pilot.restUntil(Climber::isStanding, 4), "to land after the jump back");
        const size_t off = track.find(notHanging);
        const size_t landed = track.find([](const Sample& sample) { return sample.grounded; }, off);
        test.check(landed < track.size(), "a landing after the jump back");
        const Vec3 landing =
            groundCrossing(track.samples()[landed - 1], track.samples()[landed].position.y, Climber::gravity());
        figures.add("jump-back-distance", length(horizontal(landing - track.samples()[off - 1].position)), "m");
        test.check(pilot.runTo(route[at + 1]->object().position()), "to get back to the avenue");
    }
}

} // namespace toehold::playtest
