#pragma once

#include "character/climbing/anchor.h"
#include "core/curve.h"

namespace toehold::Pellor::Climbing {

/// The way from one pose to another on a ledge that may be moving. A sharp turn swings out, clear of the corner.
class PoseTween {
public:
    void start(const Transform& from, const Anchor& target, float duration, const Curve& curve);
    /// This frame's pose. It ends, on the target, in the frame after it has come all the way.
    Transform advance();
    /// The pose that it has come to.
    Transform pose() const;
    /// Whether the body has left where it started: below 60 frames a second, already in the frame in which it starts.
    bool hasSetOff() const { return _currentTweenWeight > 0; }

    bool isRunning() const { return _isDoingTween; }
    const Anchor& target() const { return _tweenTarget; }

private:
    bool _isDoingTween = false;
    Transform start_;
    Anchor _tweenTarget;
    Vec3 _tweenBezierPoint{0};
    Curve _targetCurve;
    float _currentTweenWeight = 0; ///< 0..1
    float _tweenStartTime = 0;
    float _tweenDuration = 0; ///< seconds
};

} // namespace toehold::Pellor::Climbing
