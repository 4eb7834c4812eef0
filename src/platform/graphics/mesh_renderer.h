#pragma once

#include "core/assets.h"
#include "core/bounds.h"
#include "core/color.h"
#include "scene/component.h"

#include <vector>

namespace toehold {

struct Model;

/// Shows a model at its object's pose. Those that never change are merged into the scenery, and cost almost nothing.
class MeshRenderer : public Component {
public:
    Asset<Model> model;
    Color tint = colors::white; ///< multiplies the model's colours
    float glow = 0;             ///< 0 is lit by the scene, 1 shines in its own colours
    bool castShadows = true;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// The box in the world around the model at rest.
    Bounds bounds() const;

    /// Fills `bones` with one matrix for each bone of the model, or empties it if the model is not bent.
    virtual void pose(std::vector<Mat4>& bones) const { bones.clear(); }
};

/// A model that is bent by the nearest animator on its object or above it.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    void pose(std::vector<Mat4>& bones) const override;
};

} // namespace toehold
