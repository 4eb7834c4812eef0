/*
 * Uploads a model when it is first asked for, and hands out the same mesh from then on.
 */
#include "device/render/model_cache.h"

#include "animation/model.h"

namespace toehold::render {

const PackedMesh& ModelCache::packed(const Asset<Model>& model) {
    Entry& known = entry(model);
    if (!known.packed) known.packed.emplace(std::array{PackedMesh::Part{&known.measured}}, model->isSkinned());
    return *known.packed;
}

void ModelCache::dropUnused() {
    // A count of one is the entry's own handle.
    std::erase_if(entries_, [](const auto& known) { return known.second.model.use_count() == 1; });
}

} // namespace toehold::render
