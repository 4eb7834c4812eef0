/*
 * Finds something for the animal to chase within its cone of sight. Each search rebuilds the list
 * of visible objects from a physics overlap, narrows it by angle and by a ray against obstacles,
 * shuffles it, and settles on the first receiver that isn't stunned. The list outlives the search,
 * in its shuffled order.
 */
#include "level/animals/field_of_view.h"

#include "animation/model.h"
#include "graphics/mesh_renderer.h"
#include "level/animals/animal_atteck_receiver.h"
#include "physics/collider.h"
#include "physics/physics.h"
#include "scene/component_registry.h"

namespace toehold {

TOEHOLD_COMPONENT(FieldOfView);

void FieldOfView::describe(Fields& f) {
    f("ViewRadius", ViewRadius)("ViewAngle", ViewAngle)("TargetMask", TargetMask)("ObstacleMask", ObstacleMask);
    f("ViewMeshFilter", ViewMeshFilter);
}

void FieldOfView::onStart() {
    if (ViewMeshFilter) ViewMeshFilter->model = std::make_shared<Model>();
}

bool FieldOfView::FindTarget(Handle<AnimalAtteckReceiver>& target) {
    target = nullptr;
    FindVisibleTargets();
    RandomizeList();
    for (const Handle<Object>& visible : VisibleTargets) {
        const auto receiver = visible->get<AnimalAtteckReceiver>();
        if (receiver && !receiver->isStunned) {
            target = receiver;
            return true;
        }
    }
    return false;
}

void FieldOfView::RandomizeList() {
    // The last of the first i entries changes places with a random one among them: with three,
    // entry 2 is settled first, then entry 1. Lists of none or one are left alone.
    for (int i = int(VisibleTargets.size()); i >= 2; --i)
        std::swap(VisibleTargets[i - 1], VisibleTargets[world().random().below(i)]);
}

void FieldOfView::FindVisibleTargets() {
    constexpr Vec3 chest{0, 0.9f, 0};
    VisibleTargets.clear();
    const Vec3 eye = object().position();
    for (const Handle<Collider>& collider : physics().overlap(Capsule::sphere(eye, ViewRadius), {TargetMask})) {
        const Vec3 position = collider->object().position();
        const Vec3 direction = normalized(position + chest - eye);
        // Half the angle lies on either side of forward, so 90 degrees admits what is less than 45
        // off.
        if (angleBetween(direction, object().forward()) < ViewAngle / 2 &&
            !physics().ray(eye, direction, distance(eye, position), {ObstacleMask}))
            VisibleTargets.push_back(&collider->object());
    }
}

} // namespace toehold
