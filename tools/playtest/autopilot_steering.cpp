#include "character/abilities/air_control_ability.h"
#include "character/controller/cs_player_controller.h"
#include "character/controller/fixed_touch_field.h"
#include "graphics/camera.h"
#include "level/game_manager.h"
#include "playtest/autopilot.h"

namespace toehold::playtest {
namespace {

const Pellor::Abilities::AirControlAbility& air() {
    return *Climber::object().get<Pellor::Abilities::AirControlAbility>();
}

/// Seconds until something rising at that speed comes down through a height so far above it; 0 if it never gets there.
float flightTime(float riseSpeed, float height) {
    const float squared = riseSpeed * riseSpeed - 2 * Climber::gravity() * height;
    return squared < 0 ? 0 : std::max(0.0f, (riseSpeed + std::sqrt(squared)) / Climber::gravity());
}

float levelDistanceTo(const Vec3& place) { return length(horizontal(place - Climber::position())); }

} // namespace

void Autopilot::steer(const Vec3& direction, const std::optional<Vec3>& facing) {
    const Vec3 seen = fromYaw(-yawOf(Camera::main()->object().rotation())) * direction;
    hands_.tiltStick({seen.x, seen.z});
    turnCamera(facing.value_or(direction));
    workButtons();
    test_.step();
}

void Autopilot::turnCamera(const Vec3& facing) {
    constexpr float fastestTurn = 120; // degrees a second
    constexpr float closeEnough = 12;  // degrees
    const auto controller = Climber::object().get<Pellor::Controller::CSPlayerController>();
    const float error =
        isZero(facing) ? 0 : angleDifference(yawOf(controller->CameraTarget->rotation()), yawOf(facing));
    const float rate = std::abs(error) < closeEnough ? 0 : glm::clamp(error * 3, -fastestTurn, fastestTurn);
    hands_.dragLook({rate / controller->CameraTurnSpeed.x / GameManager::ins->touchfield->Sensitivity, 0});
}

void Autopilot::press(std::string button) {
    presses_.push_back({std::move(button), test_.random().between(0, errors.latestPress)});
}

void Autopilot::workButtons() {
    // Each finger stays down for a moment, as a real one does.
    constexpr float pressTime = 0.06f;
    std::erase_if(presses_, [&](const Press& press) {
        const bool over = press.down && press.delay < -pressTime;
        if (over) hands_.release(press.button);
        return over;
    });
    for (Press& press : presses_)
        if ((press.delay -= test_.frameTime()) < 0 && !std::exchange(press.down, true)) hands_.hold(press.button);
}

bool Autopilot::steerUntil(const std::function<Vec3()>& direction, const std::function<bool()>& done, float seconds) {
    for (float waited = 0; !done(); waited += test_.lastFrameTime()) {
        if (waited >= seconds) return false;
        steer(direction());
    }
    return true;
}

bool Autopilot::restUntil(const std::function<bool()>& done, float seconds) {
    return steerUntil([] { return Vec3(0); }, done, seconds);
}

Vec3 Autopilot::towards(const Vec3& place) const {
    return fromYaw(aimError_) * normalized(horizontal(place - Climber::position()));
}

bool Autopilot::runTo(const Vec3& place, float within) {
    const float lowest = std::min(place.y, Climber::position().y) - 1.5f;
    // It slides a little after the stick is let go, so it lets go early when the ground ends soon after the place.
    const auto stick = [&] {
        const Vec3 direction = towards(place);
        const float left = levelDistanceTo(place), slide = length(horizontal(Climber::velocity())) * 0.16f;
        return left < slide && Climber::groundAhead(direction, left + slide) < left + slide ? Vec3(0) : direction;
    };
    const auto over = [&] {
        return (levelDistanceTo(place) < within && Climber::isGrounded()) || Climber::position().y < lowest;
    };
    return steerUntil(stick, over, 6 + levelDistanceTo(place) / 2) && std::abs(Climber::position().y - place.y) < 1;
}

bool Autopilot::takeOffFor(const Vec3& place) {
    if (!restUntil(Climber::isStanding, 5)) return false;
    const float riseSpeed = std::sqrt(2 * Climber::gravity() * air().jumpHeight);
    const auto isTime = [&] {
        if (!Climber::isGrounded()) return true;
        const Vec3 direction = towards(place);
        const float speed = std::max(0.0f, dot(Climber::velocity(), direction));
        // A press takes two frames to become a jump, and a person allows for being late.
        const float lead = 0.08f + speed * (3 * test_.frameTime() + errors.latestPress * 0.6f);
        const float rise = place.y - Climber::position().y;
        const float wallLead = lead + 0.35f + 0.12f * speed;
        const float easyReach = 0.6f * air().speedOnAir * flightTime(riseSpeed, std::min(rise, air().jumpHeight));
        return Climber::groundAhead(direction, lead + 0.1f) <= lead ||
               Climber::roomAhead(direction, wallLead + 0.1f) <= wallLead || levelDistanceTo(place) < easyReach;
    };
    const auto stick = [&] { return towards(place); };
    // One frame first, since a jump leaves in the direction that the stick had before it.
    steer(stick());
    if (!steerUntil(stick, isTime, 6 + levelDistanceTo(place) / 2) || !Climber::isGrounded()) return false;
    press("JumpButton");
    return steerUntil(
               stick, [] { return !Climber::isGrounded() || Climber::ability() != "Locomotion"; }, 0.5f) &&
           steerUntil(
               stick, [] { return !Climber::isGrounded(); }, 0.5f);
}

Vec3 Autopilot::glideTo(const Vec3& place) const {
    const Vec3 direction = towards(place);
    const float left = levelDistanceTo(place);
    const float speed = dot(Climber::velocity(), direction);
    const float time = flightTime(Climber::velocity().y, place.y - Climber::position().y);
    // With the stick let go the speed dies away within about this time.
    const float coast = 0.1f + 2 * test_.frameTime();
    return left < 0.1f || (time > 0 && speed * std::min(time, coast) >= left) || speed * time > left * 1.6f ? Vec3(0)
                                                                                                            : direction;
}

} // namespace toehold::playtest
