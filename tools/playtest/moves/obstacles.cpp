#include "character/components/i_mover.h"
#include "character/puzzle/i_draggable.h"
#include "playtest/autopilot.h"

namespace toehold::playtest {
namespace {

auto doing(std::string ability) {
    return [ability] { return Climber::ability() == ability; };
}

bool headFor(Autopilot& pilot, const Vec3& place, const std::function<bool()>& done, float seconds = 6) {
    return pilot.steerUntil([&] { return pilot.towards(place); }, done, seconds);
}

bool finishAt(Autopilot& pilot, const Vec3& place) {
    return pilot.restUntil(Climber::isStanding, 3) && pilot.runTo(place, 0.5f);
}

bool crouch(Autopilot& pilot, const Waypoint& waypoint) {
    pilot.hands().hold("CrouchButton");
    const bool through = pilot.restUntil(doing("Crouch"), 2) && pilot.runTo(waypoint.object().position());
    pilot.hands().release("CrouchButton");
    return through && pilot.restUntil(Climber::isStanding, 2);
}

bool crawl(Autopilot& pilot, const Waypoint& waypoint) {
    pilot.press("CrawlButton");
    if (!pilot.restUntil(doing("Crawl"), 2) || !pilot.runTo(waypoint.object().position())) return false;
    pilot.press("CrawlButton");
    return pilot.restUntil(Climber::isStanding, 3);
}

bool roll(Autopilot& pilot, const Waypoint& waypoint) {
    const Vec3 place = waypoint.object().position();
    pilot.steer(pilot.towards(place));
    pilot.press("RollButton");
    return headFor(pilot, place, doing("Roll"), 1) && finishAt(pilot, place);
}

bool vault(Autopilot& pilot, const Waypoint& waypoint) {
    const Vec3 place = waypoint.object().position();
    return headFor(pilot, place, doing("Vault"), 10) && finishAt(pilot, place);
}

bool step(Autopilot& pilot, const Waypoint& waypoint) {
    const Vec3 place = waypoint.object().position();
    return pilot.takeOffFor(place) && headFor(pilot, place, doing("ShortClimb"), 1) && finishAt(pilot, place);
}

/// To a floor at the top or, where the waypoint is on the ladder itself, to that height.
bool ladder(Autopilot& pilot, const Waypoint& waypoint) {
    const Vec3 place = waypoint.object().position();
    const auto onLadder = doing("ClimbLadderAbility");
    if (!pilot.takeOffFor(place) || !headFor(pilot, place, onLadder, 1)) return false;
    const bool hasFloor = static_cast<bool>(Climber::groundAt(place));
    const auto there = [&] { return !onLadder() || (!hasFloor && Climber::position().y >= place.y); };
    // The stick's forward is up, wherever the camera looks.
    const auto up = [] { return Pellor::Components::viewRotation() * axis::forward; };
    if (!pilot.steerUntil([&] { return normalized(horizontal(up())); }, there, 3 + place.y - Climber::position().y))
        return false;
    return hasFloor ? finishAt(pilot, place) : onLadder();
}

bool letGo(Autopilot& pilot, const Waypoint& waypoint) {
    pilot.press("DropButton");
    return finishAt(pilot, waypoint.object().position());
}

/// To a floor beyond the wall, or to a hold that the run ends at.
bool wallRun(Autopilot& pilot, const Waypoint& waypoint) {
    const Vec3 place = waypoint.object().position();
    // The run-up starts at the point that the wall's kit lays before it. At a low frame rate the way there may end in
    // a slide past it, and a run-up from there jumps too soon.
    const auto still = [] { return Climber::isStanding() && length(horizontal(Climber::velocity())) < 0.1f; };
    const Waypoint& start = *waypoint.object().parent()->getAllInChildren<Waypoint>().front();
    if (&start != &waypoint) {
        pilot.restUntil(still, 2);
        if (!pilot.runTo(start.object().position(), 0.2f)) return false;
        pilot.restUntil(still, 2);
    }
    const Vec3 along = Climber::position() + waypoint.object().forward() * 20.0f;
    if (!pilot.takeOffFor(along) || !headFor(pilot, along, doing("WallRun"), 1)) return false;
    const auto hangs = doing("ClimbAbility");
    const auto over = [&] { return Climber::isStanding() || hangs() || Climber::position().y < place.y - 4; };
    return headFor(pilot, place, over) && (hangs() || finishAt(pilot, place));
}

/// Takes the nearest handle, and moves its block until the character stands at the waypoint.
bool push(Autopilot& pilot, const Waypoint& waypoint) {
    const Vec3 place = waypoint.object().position();
    const std::vector<Handle<IDraggable>> handles = world().findAll<IDraggable>();
    if (handles.empty()) return false;
    // After a fall the block is where it was left, and there may be nothing more to do.
    const auto isDone = [&](const Handle<IDraggable>& at) {
        const Object& stand = *at->GetTarget();
        return distance(stand.position(), place) < 0.3f && dot(stand.forward(), waypoint.object().forward()) > 0.5f;
    };
    if (std::ranges::any_of(handles, isDone)) return pilot.runTo(place);
    const Handle<IDraggable> handle = std::ranges::min(handles, {}, [](const Handle<IDraggable>& candidate) {
        return distance(candidate->GetTarget()->position(), Climber::position());
    });
    if (!pilot.runTo(handle->GetTarget()->position())) return false;
    pilot.press("InteractButton");
    const auto arrived = [&] { return distance(Climber::position(), place) < 0.2f; };
    const bool there = pilot.restUntil(doing("PushAbility"), 1) && headFor(pilot, place, arrived, 15);
    pilot.press("InteractButton");
    return pilot.restUntil(Climber::isStanding, 2) && there;
}

const bool registered =
    registerMove({"crouch", crouch}) && registerMove({"crawl", crawl}) && registerMove({"roll", roll}) &&
    registerMove({"vault", vault}) && registerMove({"step", step}) && registerMove({"ladder", ladder}) &&
    registerMove({"let-go", letGo}) && registerMove({"wall-run", wallRun}) && registerMove({"push", push});

} // namespace
} // namespace toehold::playtest
