#include "character/climbing/pose_tween.h"

#include "character/abilities/glide.h"

namespace toehold::Pellor::Climbing {

void PoseTween::start(const Transform& from, const Anchor& target, float duration, const Curve& curve) {
    _isDoingTween = true;
    start_ = from;
    _tweenTarget = target;
    _targetCurve = curve;
    _currentTweenWeight = 0;
    _tweenStartTime = now();
    _tweenDuration = duration;
    const Vec3 halfwayFacing = blend(from.rotation, target.rotation(), 0.5f) * axis::forward;
    _tweenBezierPoint = blend(from.position, target.position(), 0.5f) - halfwayFacing;
}

Transform PoseTween::advance() {
    constexpr float overtime = 0.1f;    // seconds
    constexpr float gentleTurn = 0.85f; // the cosine of half of 64°

    _tweenTarget.follow();
    const Vec3 end = _tweenTarget.position();
    if (now() - _tweenStartTime > _tweenDuration + overtime || nearlyEqual(_currentTweenWeight, 1)) {
        _isDoingTween = false;
        return {end, _tweenTarget.rotation()};
    }

    _currentTweenWeight = _tweenDuration > 0 ? moveTowards(_currentTweenWeight, 1, deltaTime() / _tweenDuration) : 1;
    const float weight = _targetCurve.at(_currentTweenWeight);
    // A rotation and its negative are the same turn, hence the magnitude.
    const bool straight = std::abs(dot(start_.rotation, _tweenTarget.rotation())) > gentleTurn;
    return {straight ? blend(start_.position, end, weight)
                     : Abilities::BezierLerp(start_.position, end, _tweenBezierPoint, weight),
            blend(start_.rotation, _tweenTarget.rotation(), weight)};
}

} // namespace toehold::Pellor::Climbing
