#include "character/climbing/ledge.h"
#include "playtest/autopilot.h"
#include "playtest/hanging.h"

// A waypoint on a ledge lies on its edge, where the hands should go, and faces the wall.
namespace toehold::playtest {
namespace {

constexpr float hopMargin = 0.5f; // m to the side from which a ledge above or below is still hopped to

const Object* ledgeOf(const Waypoint& waypoint) {
    const auto ledge = waypoint.object().getInParents<Pellor::Climbing::Ledge>();
    return ledge ? &ledge->object() : nullptr;
}

bool isClimbing() { return Climber::ability() == "ClimbAbility"; }
Vec3 hands() { return climbing().grabReference->position(); }
float metresRightTo(const Vec3& place) { return dot(place - hands(), Climber::object().right()); }

/// Plays frames, looking at the wall, with the stick where `stick` says: x to the character's right and y up.
bool pushUntil(Autopilot& pilot, const std::function<Vec2()>& stick, const std::function<bool()>& done, float seconds) {
    for (float waited = 0; !done(); waited += pilot.test().lastFrameTime()) {
        if (waited >= seconds) return false;
        const Object& body = Climber::object();
        const Vec2 tilt = stick();
        pilot.steer(body.right() * tilt.x + body.forward() * tilt.y, body.forward());
    }
    return true;
}

/// Frames and not seconds: the climb goes by the stick of two frames ago, however long they took.
void pushFrames(Autopilot& pilot, Vec2 stick, int frames) {
    int left = frames;
    pushUntil(
        pilot, [&] { return stick; }, [&] { return left-- == 0; }, 60);
}

/// Waits for the move under way to end in a hang.
bool settle(Autopilot& pilot) {
    return pushUntil(
               pilot, [] { return Vec2(0); }, [] { return heldLedge() || !isClimbing(); }, 3) &&
           heldLedge();
}

/// Presses a button with the stick held, until the hang gives way to a move.
bool startMove(Autopilot& pilot, Vec2 stick, const std::string& button) {
    pushFrames(pilot, stick, 3);
    pilot.press(button);
    return pushUntil(
        pilot, [&] { return stick; }, [] { return !heldLedge(); }, 0.6f);
}

/// Shimmies until the hands are so near a place, or the ledge ends.
void shimmyToward(Autopilot& pilot, const Object& place, float within) {
    const float side = glm::sign(metresRightTo(place.position()));
    const auto left = [&] { return metresRightTo(place.position()) * side; };
    for (float before = left() + 1; heldLedge() && left() > within && before - left() > 0.05f;) {
        before = left();
        pushUntil(
            pilot, [&] { return Vec2(side, 0); }, [&] { return !heldLedge() || left() <= within; }, 0.5f);
    }
}

/// The end of a flight: a hang from the waypoint's ledge, or a landing and a run to it.
bool flyTo(Autopilot& pilot, const Waypoint& waypoint) {
    const Object& place = waypoint.object();
    if (!pilot.steerUntil([&] { return pilot.towards(place.position()); }, [] { return !isClimbing(); }, 2))
        return false;
    const auto over = [&] {
        return Climber::isStanding() || isClimbing() || Climber::position().y < place.position().y - 6;
    };
    const auto stick = [&] {
        // Aimed a little into the wall, so that the character is still facing it when it gets there.
        return ledgeOf(waypoint) ? pilot.towards(place.position() + place.forward() * 0.5f)
                                 : pilot.glideTo(place.position());
    };
    if (!pilot.steerUntil(stick, over, 6)) return false;
    if (ledgeOf(waypoint)) return settle(pilot) && heldLedge() == ledgeOf(waypoint);
    return Climber::isStanding() && pilot.runTo(place.position(), 0.5f);
}

bool grab(Autopilot& pilot, const Waypoint& waypoint) {
    const Object& place = waypoint.object();
    if (!pilot.restUntil(Climber::isStanding, 5)) return false;
    const auto stick = [&] { return pilot.towards(place.position() + place.forward() * 0.2f); };
    const auto isTime = [&] {
        const float speed = std::max(0.0f, dot(Climber::velocity(), stick()));
        const float lead = 0.08f + speed * (3 * pilot.test().frameTime() + pilot.errors.latestPress * 0.6f);
        const float gap = length(horizontal(place.position() - Climber::position()));
        return gap < 1.3f + lead || Climber::groundAhead(stick(), lead + 0.1f) <= lead;
    };
    pilot.steer(stick());
    if (!pilot.steerUntil(stick, isTime, 20)) return false;
    pilot.press("JumpButton");
    if (!pilot.steerUntil(
            stick, [] { return !Climber::isGrounded(); }, 0.8f))
        return false;
    return isClimbing() ? settle(pilot) && heldLedge() == ledgeOf(waypoint) : flyTo(pilot, waypoint);
}

bool shimmy(Autopilot& pilot, const Waypoint& waypoint) {
    if (!settle(pilot)) return false;
    shimmyToward(pilot, waypoint.object(), 0.15f);
    return heldLedge() == ledgeOf(waypoint) && std::abs(metresRightTo(waypoint.object().position())) < 0.5f;
}

bool corner(Autopilot& pilot, const Waypoint& waypoint) {
    if (!settle(pilot)) return false;
    const float side = glm::sign(metresRightTo(waypoint.object().position()));
    return pushUntil(
               pilot, [&] { return Vec2(side, 0); }, [] { return !heldLedge(); }, 15) &&
           settle(pilot) && heldLedge() == ledgeOf(waypoint);
}

bool hop(Autopilot& pilot, const Waypoint& waypoint) {
    if (!settle(pilot)) return false;
    shimmyToward(pilot, waypoint.object(), hopMargin);
    const Vec3 place = waypoint.object().position();
    Vec2 stick = normalized(Vec2(metresRightTo(place), place.y - hands().y));
    if (stick.y < -0.8f) stick = {std::copysign(0.6f, stick.x), -0.8f}; // straight down would be a jump back
    return startMove(pilot, stick, "JumpButton") && settle(pilot) && heldLedge() == ledgeOf(waypoint);
}

bool jumpBack(Autopilot& pilot, const Waypoint& waypoint) {
    if (!settle(pilot)) return false;
    shimmyToward(pilot, waypoint.object(), hopMargin);
    if (!startMove(pilot, {0.05f, -1}, "JumpButton")) return false;
    if (!ledgeOf(waypoint)) return flyTo(pilot, waypoint);
    return settle(pilot) && heldLedge() == ledgeOf(waypoint);
}

bool leapAside(Autopilot& pilot, const Waypoint& waypoint) {
    if (!settle(pilot)) return false;
    shimmyToward(pilot, waypoint.object(), 0);
    const float side = glm::sign(metresRightTo(waypoint.object().position()));
    return startMove(pilot, {side, 0}, "JumpButton") && flyTo(pilot, waypoint);
}

bool drop(Autopilot& pilot, const Waypoint& waypoint) {
    if (!settle(pilot)) return false;
    // Away from the ends, where a falling character would catch the next ledge along.
    const float middle = std::max(heldLedge()->get<BoxCollider>()->size.x / 2 - 1, 0.3f);
    shimmyToward(pilot, ledgeOf(waypoint) ? waypoint.object() : *heldLedge(), ledgeOf(waypoint) ? hopMargin : middle);
    if (!startMove(pilot, Vec2(0), "DropButton")) return false;
    if (ledgeOf(waypoint)) return settle(pilot) && heldLedge() == ledgeOf(waypoint);
    return pilot.restUntil(Climber::isStanding, 6) && pilot.runTo(waypoint.object().position());
}

bool pullUp(Autopilot& pilot, const Waypoint& waypoint) {
    if (!settle(pilot)) return false;
    const float top = heldLedge()->position().y;
    return startMove(pilot, Vec2(0), "JumpButton") && pilot.restUntil(Climber::isStanding, 3) &&
           std::abs(Climber::position().y - top) < 0.1f && pilot.runTo(waypoint.object().position(), 0.5f);
}

bool climbDown(Autopilot& pilot, const Waypoint& waypoint) {
    const auto stick = [&] { return pilot.towards(waypoint.object().position() - waypoint.object().forward()); };
    return pilot.restUntil(Climber::isStanding, 5) &&
           pilot.steerUntil(
               stick, [] { return !Climber::isStanding(); }, 10) &&
           pilot.restUntil(isClimbing, 2) && settle(pilot) && heldLedge() == ledgeOf(waypoint);
}

const bool registered = std::ranges::all_of(std::initializer_list<Move>{{"grab", grab},
                                                                        {"shimmy", shimmy},
                                                                        {"corner", corner},
                                                                        {"hop", hop},
                                                                        {"jump-back", jumpBack},
                                                                        {"leap-aside", leapAside},
                                                                        {"drop", drop},
                                                                        {"pull-up", pullUp},
                                                                        {"climb-down", climbDown}},
                                            registerMove);

} // namespace
} // namespace toehold::playtest
