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
