/*
 * Plays a route waypoint by waypoint and finds the way back to it after a miss. `follow` keeps the
 * index of the next waypoint, `attempt` plays its move, and on failure `recover` walks the
 * character to a place on the route and returns the index to go on from, which may lie further
 * back. Both `attempt` and the wandering draw on the test's generator.
 */
#include "playtest/autopilot.h"

#include "core/log.h"

// Following a route. The steering is in autopilot_steering.cpp.
namespace toehold::playtest {
namespace {

std::vector<Move>& moves() {
    // Local to the function, so that it exists by the first `registerMove`, even one made while
    // globals are still being initialised.
    static std::vector<Move> all;
    return all;
}

std::string describe(const Waypoint& waypoint) {
    const Vec3 at = waypoint.object().position();
    return fmt::format("\"{}\" to {} at [{:.2f}, {:.2f}, {:.2f}]", waypoint.move, waypoint.object().path(), at.x, at.y,
                       at.z);
}

// Climbs to the root and lets one child through at each `Fork`: way 5 picks child 2 of three, but
// child 1 of two.
bool liesOnWay(const Object& object, size_t way) {
    const Handle<Object> parent = object.parent();
    if (!parent) return true;
    const std::vector<Object*>& ways = parent->children();
    return (!parent->get<Fork>() || ways[way % ways.size()] == &object) && liesOnWay(*parent, way);
}

} // namespace

bool registerMove(Move move) {
    moves().push_back(move);
    return true;
}

Route findRoute(const Object* scope, std::string_view branch, size_t way) {
    Route route = scope ? scope->getAllInChildren<Waypoint>() : world().findAll<Waypoint>();
    std::erase_if(route, [&](const Handle<Waypoint>& step) {
        return step->branch != branch || !step->isRunning() || !liesOnWay(step->object(), way);
    });
    return route;
}

bool Autopilot::attempt(const Waypoint& waypoint) {
    const auto move = std::ranges::find(moves(), waypoint.move, &Move::name);
    if (move == moves().end()) test_.fail("there is no move " + describe(waypoint));
    aimError_ = test_.random().between(-errors.worstAim, errors.worstAim);
    // A moment's thought, so that no two seeds meet the physics steps alike.
    if (Climber::isStanding())
        for (int frames = test_.random().below(3); frames > 0; --frames) steer(Vec3(0));
    // A move that reports success but dropped the character into water on the way counts as
    // missed.
    const int falls = Climber::fallsInWater();
    return move->play(*this, waypoint) && Climber::fallsInWater() == falls;
}

void Autopilot::follow(const Route& route, const std::function<bool()>& done) {
    test_.check(!route.empty(), "a route to follow");
    const int retriesBefore = retries_;
    const Vec3 start = Climber::position();
    for (size_t next = 0; next < route.size() && !(done && done());) {
        const Waypoint& waypoint = *route[next];
        if (attempt(waypoint)) {
            if (!waypoint.shot.empty()) test_.shot(waypoint.shot);
            ++next;
            continue;
        }
        // The goal may have been met during the failed move, which is then no miss.
        if (done && done()) break;
        // `retries_` adds up over several routes, so the limit is held against the count from the
        // start of this one.
        if (++retries_ - retriesBefore > mostRetries) test_.fail("gave up on " + describe(waypoint));
        log::info("missed {}: {}", describe(waypoint), Climber::describeLocalPlayer());
        test_.shot("missed");
        next = recover(route, next, start);
    }
    presses_.clear();
    hands_.liftAll();
}

size_t Autopilot::recover(const Route& route, size_t failed, const Vec3& start) {
    constexpr float farthestWalk = 70;
    for (int tries = 0; tries < 60; ++tries) {
        if (!restUntil(Climber::isStanding, 4)) {
            press(Climber::ability() == "Crawl" ? "CrawlButton" : "DropButton");
            if (!restUntil(Climber::isStanding, 12)) steerUntil([] { return axis::back; }, Climber::isStanding, 1);
            continue;
        }
        aimError_ = 0;
        // The failed waypoint counts too: the character may have come down right beside it.
        for (size_t i = failed + 1; i-- > 0;) {
            const Vec3 place = route[i]->object().position();
            // Searches backwards from the failed waypoint, so the least ground is lost. Having run
            // to waypoint `i`, the route goes on with `i + 1`; if that is the failed one itself,
            // it is passed over as reached.
            if (distance(place, Climber::position()) < farthestWalk && Climber::canWalkTo(place) && runTo(place))
                return i + 1;
        }
        // Put back where the route began, as at a checkpoint, it begins again.
        const Vec3 here = Climber::position();
        if (distance(route.front()->object().position(), here) < 3 || distance(start, here) < 3) return 0;
        // Something is in the way: look for a way round it first, and only then jump down to whatever lies below.
        const auto isLevel = [&](const Handle<Waypoint>& step) {
            const Vec3 way = step->object().position() - Climber::position();
            return std::abs(way.y) < 0.3f && length(way) < farthestWalk;
        };
        // Out of 20 tries, 15 stroll and 5 wander off, but strolling needs an earlier waypoint at
        // about the same height; without one, each try wanders off.
        if (tries % 20 < 15 && std::ranges::any_of(route.begin(), route.begin() + long(failed), isLevel)) strollAbout();
        else wanderOff();
    }
    test_.fail("found no way back to the route after " + describe(*route[failed]));
}

void Autopilot::strollAbout() {
    const Vec3 direction = fromYaw(test_.random().between(0, 360)) * axis::forward;
    // Stops where the ground ahead runs short, which keeps the character on its level. `wanderOff`
    // has no such condition and can go over an edge.
    steerUntil([&] { return direction; }, [&] { return Climber::groundAhead(direction, 2) < 2; }, 2);
}

void Autopilot::wanderOff() {
    const Vec3 direction = fromYaw(test_.random().between(0, 360)) * axis::forward;
    if (test_.random().below(2) == 0) press("JumpButton");
    steerUntil([&] { return direction; }, [] { return false; }, 1.5f);
}

} // namespace toehold::playtest
