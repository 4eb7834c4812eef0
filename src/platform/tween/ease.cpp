/*
 * Turns linear progress into an eased weight. The base curves are written in their "in" form, from
 * which out() and inOut() derive the others by mirroring; eased() picks one and settles both ends
 * itself.
 */
#include "tween/ease.h"

#include <cmath>
#include <numbers>

namespace toehold {
namespace {

float quad(float t) { return t * t; }
float quart(float t) { return quad(quad(t)); }
float sine(float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); }
// Since 2^10 is 1024, this runs from 0 to 1.
float expo(float t) { return (std::exp2(10 * t) - 1) / 1023; }
float back(float t) {
    constexpr float pull = 1.70158f; // overshoots by a tenth
    return t * t * ((pull + 1) * t - pull);
}

float out(float in(float), float t) { return 1 - in(1 - t); }
// Two half-size copies, the second mirrored: quad at 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOut(float in(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

} // namespace

float eased(Ease ease, float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    switch (ease) {
    case Ease::Linear: break;
    case Ease::InQuad: return quad(t);
    case Ease::OutQuad: return out(quad, t);
    case Ease::InOutQuad:
    case Ease::InOutFlash: // a single flash is one smooth swing from start to end
        return inOut(quad, t);
    case Ease::InOutQuart: return inOut(quart, t);
    case Ease::OutSine: return out(sine, t);
    case Ease::InOutSine: return inOut(sine, t);
    case Ease::OutExpo: return out(expo, t);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return out(back, t);
    }
    return t;
}

} // namespace toehold
