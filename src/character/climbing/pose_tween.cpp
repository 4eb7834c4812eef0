#include "character/climbing/pose_tween.h"

#include "character/abilities/glide.h"

namespace toehold::Pellor::Climbing {
namespace {

// The body sets off this long after the start of the frame in which the move was asked for, when its clip began, as it
// always has at 60 frames a second. Setting off a frame later instead would leave the body further behind its clip the
// lower the rate, and the feet would cross the ledges' lips at other moments of a hop.
constexpr float setOffLag = 1.0f / 60; // seconds

} // namespace

void PoseTween::start(const Transform& from, const Anchor& target, float duration, const Curve& curve) {
    _isDoingTween = true;
    start_ = from;
    _tweenTarget = target;
    _targetCurve = curve;
    // The frame's time, less the lag, has gone by already: negative above 60 frames a second, when the body waits.
    _currentTweenWeight = duration > 0 ? (deltaTime() - setOffLag) / duration : 0;
    _tweenStartTime = now();
    _tweenDuration = duration;
    const Vec3 halfwayFacing = blend(from.rotation, target.rotation(), 0.5f) * axis::forward;
    _tweenBezierPoint = blend(from.position, target.position(), 0.5f) - halfwayFacing;
}

Transform PoseTween::advance() {
    constexpr float overtime = 0.1f; // seconds

    _tweenTarget.follow();
    if (now() - _tweenStartTime > _tweenDuration + overtime || nearlyEqual(_currentTweenWeight, 1)) {
        _isDoingTween = false;
        return {_tweenTarget.position(), _tweenTarget.rotation()};
    }
    _currentTweenWeight = _tweenDuration > 0 ? moveTowards(_currentTweenWeight, 1, deltaTime() / _tweenDuration) : 1;
    return pose();
}

Transform PoseTween::pose() const {
    constexpr float gentleTurn = 0.85f; // the cosine of half of 64°

    const Vec3 end = _tweenTarget.position();
    const float weight = _targetCurve.at(clamp01(_currentTweenWeight));
    // A rotation and its negative are the same turn, hence the magnitude.
    const bool straight = std::abs(dot(start_.rotation, _tweenTarget.rotation())) > gentleTurn;
    return {straight ? blend(start_.position, end, weight)
                     : Abilities::BezierLerp(start_.position, end, _tweenBezierPoint, weight),
            blend(start_.rotation, _tweenTarget.rotation(), weight)};
}

} // namespace toehold::Pellor::Climbing
