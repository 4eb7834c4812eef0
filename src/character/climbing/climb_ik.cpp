#include "character/climbing/climb_ik.h"

namespace toehold::Pellor::Climbing {

TOEHOLD_COMPONENT(ClimbIK);

namespace {

constexpr float probeRadius = 0.1f; // m
constexpr float nearestHand = 0.2f; // m before the character; a hand is never drawn closer

} // namespace

void ClimbIK::Weight::fadeTo(float newTarget, float seconds) {
    target = newTarget;
    step = std::abs(target - value) / seconds;
}

void ClimbIK::Weight::advance() { value = moveTowards(value, target, step * deltaTime()); }

void ClimbIK::Hand::reachFor(Vec3 position) {
    jumpTarget = position;
    aim(TargetHandIK::OnJump);
}

void ClimbIK::onWake() {
    _animator = get<Animator>();
    _animator->ikPass.subscribe(this, &ClimbIK::solve);
}

void ClimbIK::RunIK() {
    putHandsOnLedge();
    _weightIK.fadeTo(1, climbFade);
}

void ClimbIK::putHandsOnLedge() {
    SetLeftHandIKTarget(TargetHandIK::OnLedge);
    SetRightHandIKTarget(TargetHandIK::OnLedge);
}

void ClimbIK::UpdateIKReferences(LayerMask climbMask, LayerMask footMask, const Hit& horizontalHit) {
    _climbMask = climbMask;
    _footMask = footMask;
    _currentHorizontalHit = horizontalHit;
}

void ClimbIK::solve() {
    if (!applyIK) return;
    for (Weight* weight : {&_weightIK, &leftHand_.jumping, &rightHand_.jumping}) weight->advance();
    // Away from a ledge it casts nothing, and leaves the goals to whoever else wants them.
    if (_weightIK.value == 0) {
        leftFoot_.probedFrom = rightFoot_.probedFrom = std::nullopt;
        return;
    }
    place(rightHand_);
    place(leftHand_);
    place(rightFoot_);
    place(leftFoot_);
}

void ClimbIK::place(const Hand& hand) {
    const float grip = clamp01(_animator->getFloat(hand.curve));
    const Vec3 reaching = blend(_animator->ikPosition(hand.goal), hand.jumpTarget, grip);
    _animator->setIkPosition(hand.goal, blend(onLedge(hand, grip), reaching, hand.jumping.value), _weightIK.value);
}

Vec3 ClimbIK::onLedge(const Hand& hand, float grip) const {
    const Transform& body = object().transform();
    Vec3 local = body.unapply(_animator->ikPosition(hand.goal));
    local.x += hand.inward * handIKOffset.x * (1 - _animator->getFloat("HandHorOffset"));
    if (!_currentHorizontalHit) return body.apply(local);

    const Vec3 animated = body.apply(local);
    const float depth = blend(local.z, body.unapply(_currentHorizontalHit.point).z + handIKOffset.z, grip);
    if (depth >= nearestHand) local.z = depth;
    Vec3 placed = body.apply(local);
    placed.y = blend(animated.y, topUnder(animated) + handIKOffset.y, grip);
    return placed;
}

/// Marches a probe from behind the hand toward the wall. Without a top, the hand keeps its own height.
float ClimbIK::topUnder(Vec3 hand) const {
    constexpr int probes = 20;
    constexpr float spacing = 0.075f; // m
    for (int i = 0; i < probes; ++i) {
        const Vec3 origin = hand + axis::up + object().forward() * (spacing * float(i) - 1);
        for (const Hit& hit : physics().castAll(Capsule::sphere(origin, probeRadius), axis::down, 1.5f, {_climbMask}))
            if (hit.distance > 0 && hit.collider == _currentHorizontalHit.collider && hit.normal.y > 0.75f)
                return hit.point.y;
    }
    return hand.y;
}

void ClimbIK::place(Foot& foot) {
    const Transform& body = object().transform();
    const Vec3 animated = _animator->ikPosition(foot.goal);
    const Vec3 start = body.apply(body.unapply(animated) * Vec3(1, 1, 0));
    const auto depthFrom = [&](const Vec3& origin) {
        const Hit wall = physics().cast(Capsule::sphere(origin, probeRadius), object().forward(), 1, {_footMask});
        return wall ? body.unapply(wall.point).z - footOffset : 0;
    };
    static const float settlingRate = rateOfShareAt60(0.1f); // a tenth of the way in a sixtieth of a second
    // The probe sees the wall only where the foot is at the end of the frame. A frame longer than a sixtieth of a
    // second settles in sixtieths, toward a wall taken to pass evenly from what lies before where the foot was to
    // what lies before it now, or a stall would chase where the foot ends up for all of its length.
    const int steps = std::max(1, static_cast<int>(std::ceil(deltaTime() * 60 - 1e-3f)));
    const float depth = depthFrom(start);
    const float from = steps > 1 && foot.probedFrom ? depthFrom(*foot.probedFrom) : depth;
    const float share = smoothingShare(settlingRate, deltaTime() / static_cast<float>(steps));
    for (int step = 1; step <= steps; ++step)
        foot.delta = blend(foot.delta, blend(from, depth, static_cast<float>(step) / static_cast<float>(steps)), share);
    foot.probedFrom = start;

    const float weight = (1 - _animator->getFloat("HangWeight")) * _animator->getFloat("FootIK") * _weightIK.value;
    _animator->setIkPosition(foot.goal, animated + object().forward() * foot.delta, weight);
}

} // namespace toehold::Pellor::Climbing
