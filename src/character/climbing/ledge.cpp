/*
 * Prepares a ledge's grab points once at wake and then answers which of them a hand should take. A
 * ledge that keeps its rotation has it restored each frame.
 */
#include "character/climbing/ledge.h"

#include "graphics/mesh_renderer.h"

namespace toehold::Pellor::Climbing {

TOEHOLD_COMPONENT(Ledge);

void Ledge::describe(Fields& f) {
    f("grabPoints", grabPoints)("canFreelyJump", canFreelyJump)("invisible", invisible);
    f("alwaysKeepRotation", alwaysKeepRotation);
}

void Ledge::onWake() {
    // The list is emptied into a temporary so that it can be refilled while looping. Only one
    // level of children is expanded.
    for (const Handle<Object>& entry : std::exchange(grabPoints, {})) {
        if (entry->children().empty()) grabPoints.push_back(entry);
        grabPoints.insert(grabPoints.end(), entry->children().begin(), entry->children().end());
    }
    if (invisible)
        for (MeshRenderer* mesh : object().getAllInChildren<MeshRenderer>())
            if (mesh->object().isActive()) mesh->setEnabled(false);
    _startRotation = object().rotation();
}

void Ledge::onFrame() {
    if (alwaysKeepRotation) object().setRotation(_startRotation);
}

// Null means that no fixed point applies. With the default zero normal the dot product is 0, so
// the nearest point is returned at any distance.
const Object* Ledge::GetClosestPoint(Vec3 hitPoint, Vec3 normal) const {
    constexpr float snapDistance = 0.25f; // m
    constexpr float sameWall = 0.7f;      // within about 45°

    const Object* nearest = nullptr;
    const auto gapTo = [&](const Object* point) { return distance(point->position(), hitPoint); };
    for (const Object* point : grabPoints)
        if (point && (!nearest || gapTo(point) < gapTo(nearest))) nearest = point;

    if (!nearest || nearest->tag == "LedgeLimit" || gapTo(nearest) <= snapDistance) return nearest;
    return dot(normal, nearest->forward()) > sameWall ? nullptr : nearest;
}

} // namespace toehold::Pellor::Climbing
