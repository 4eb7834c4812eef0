/*
 * Finds the surface that serves a point and builds its mesh on first use. Surfaces are in the
 * roster while they are enabled, and meshAt() takes the first one whose box is near enough.
 */
#include "navigation/nav_surface.h"

#include "physics/physics.h"
#include "scene/component_registry.h"
#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(NavSurface);

void NavSurface::onEnable() { Roster<NavSurface>::join(this); }

void NavSurface::onDisable() { Roster<NavSurface>::leave(this); }

Bounds NavSurface::region() const {
    return Bounds{-size / 2.0f, size / 2.0f}.transformed(object().transform().matrix());
}

const NavMesh* NavSurface::meshAt(Vec3 point, float reach) {
    for (NavSurface* surface : Roster<NavSurface>::all()) {
        const Bounds region = surface->region();
        // Clamping gives the box's nearest point. Inside the box that is the point itself, so a
        // reach of 0 accepts it.
        if (distance(glm::clamp(point, region.min, region.max), point) > reach) continue;
        // An empty mesh is kept too, so a box without ground isn't built again at each call.
        if (!surface->mesh_)
            surface->mesh_ =
                std::make_unique<NavMesh>(physics().fixedTriangles(region, surface->layers), region, surface->walker);
        return surface->mesh_.get();
    }
    return nullptr;
}

std::optional<Vec3> NavSurface::sample(Vec3 point, float reach) {
    const NavMesh* mesh = meshAt(point, reach);
    return mesh ? mesh->sample(point, reach) : std::nullopt;
}

} // namespace toehold
