/*
 * Keeps enabled renderers in a roster, skinned ones in the same one as the rest, and supplies
 * their world boxes and bone matrices.
 */
#include "graphics/mesh_renderer.h"

#include "animation/animator.h"
#include "animation/model.h"
#include "graphics/unseen.h"
#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(MeshRenderer);
TOEHOLD_COMPONENT(SkinnedMeshRenderer);

void MeshRenderer::describe(Fields& f) {
    if (world().findSystem<Unseen>()) f.take("model");
    else f("model", model);
    f("tint", tint)("glow", glow)("castShadows", castShadows);
}

void MeshRenderer::onEnable() { Roster<MeshRenderer>::join(this); }

void MeshRenderer::onDisable() { Roster<MeshRenderer>::leave(this); }

Bounds MeshRenderer::bounds() const {
    // Without a model, the box shrinks to the point where the object stands.
    const Bounds local = model ? Bounds{model->boundsMin, model->boundsMax} : Bounds{Vec3(0), Vec3(0)};
    return local.transformed(object().transform().matrix());
}

void SkinnedMeshRenderer::pose(std::vector<Mat4>& bones) const {
    // Emptied first, so that without an animator the result means a model that is not bent.
    bones.clear();
    if (const Animator* animator = object().getInParents<Animator>()) animator->skin(model->skeleton, bones);
}

} // namespace toehold
