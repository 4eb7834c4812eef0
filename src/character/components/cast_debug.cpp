/*
 * Queues the shapes that abilities ask for and draws the spheres and capsules late in each frame,
 * until their time runs out. Drawing comes before ageing, so a new shape is seen before it can
 * expire.
 */
#include "character/components/cast_debug.h"

#include "graphics/debug_lines.h"

namespace toehold::Pellor::Debugging {

TOEHOLD_COMPONENT(CastDebug);

namespace {

template <class Shape> void enqueue(std::deque<Shape>& queue, Shape shape) {
    if (queue.size() == CastDebug::capacity) queue.pop_front();
    queue.push_back(std::move(shape));
}

// Expired shapes go before time is subtracted. One with duration 0 is drawn once and erased; one
// with 0.01 s at 60 frames a second is drawn twice.
template <class Shape> void age(std::deque<Shape>& queue) {
    std::erase_if(queue, [](const Shape& shape) { return shape.remainingTime <= 0; });
    for (Shape& shape : queue) shape.remainingTime -= deltaTime();
}

} // namespace

void CastDebug::DrawSphere(Vec3 center, float radius, Color color, float duration) {
    if (isRunning()) enqueue(sphereGizmosQueue, {center, radius, color, duration});
}

void CastDebug::DrawCapsule(Vec3 p1, Vec3 p2, float radius, Color color, float duration) {
    if (isRunning()) enqueue(capsuleGizmosQueue, {p1, p2, radius, color, duration});
}

// Labels don't age, so they leave the queue only when newer ones push them out.
void CastDebug::DrawLabel(std::string_view text, Vec3 position, Color color, float duration) {
    if (isRunning()) enqueue(labelGizmos, {std::string(text), position, color, duration});
}

void CastDebug::onLateFrame() {
    for (const Sphere& sphere : sphereGizmosQueue) debugLines::sphere(sphere.center, sphere.radius, sphere.color);
    for (const Capsule& capsule : capsuleGizmosQueue)
        debugLines::capsule(capsule.bot, capsule.top, capsule.radius, capsule.color);
    age(sphereGizmosQueue);
    age(capsuleGizmosQueue);
}

} // namespace toehold::Pellor::Debugging
