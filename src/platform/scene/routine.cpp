#include "scene/routine.h"

#include "scene/world.h"

namespace toehold {
namespace {

/// Frame times don't add up exactly; without this a wait of 0.5 s at 60 frames a second could take 31 of them.
constexpr double slack = 1e-6;

} // namespace

Wait seconds(float duration) {
    return {[end = world().clock().time + duration - slack] { return world().clock().time >= end; }};
}

Wait realSeconds(float duration) {
    return {[end = world().clock().realTime + duration - slack] { return world().clock().realTime >= end; }};
}

bool Routine::advance() {
    promise_type& promise = frame_.promise();
    if (promise.inner ? !promise.inner->advance() : promise.wait.over && !promise.wait.over()) return false;
    promise.inner = nullptr;
    promise.wait = {};
    frame_.resume();
    if (promise.error) std::rethrow_exception(promise.error);
    return frame_.done();
}

} // namespace toehold
