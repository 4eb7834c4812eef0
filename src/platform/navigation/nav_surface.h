#pragma once

#include "navigation/nav_mesh.h"
#include "scene/component.h"

namespace toehold {

/// Makes the fixed colliders in a box around its object walkable for agents. The mesh is built when it is first
/// asked for, so the clients of a race, whose animals never think, don't pay for it.
class NavSurface final : public Component {
public:
    Vec3 size{30, 8, 30}; ///< metres
    LayerMask layers = LayerMask::all();
    Walker walker;

    void describe(Fields& f) override { f("size", size)("layers", layers)("walker", walker); }

    /// The mesh of the surface whose box comes within `reach` metres of a point, or null.
    static const NavMesh* meshAt(Vec3 point, float reach = 0);
    /// The nearest point of any mesh, if one is within `reach` metres.
    static std::optional<Vec3> sample(Vec3 point, float reach);

private:
    void onEnable() override;
    void onDisable() override;
    Bounds region() const;

    std::unique_ptr<NavMesh> mesh_;
};

} // namespace toehold
