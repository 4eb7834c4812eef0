#pragma once

#include "core/handle.h"
#include "device/render/model_cache.h"
#include "scene/layers.h"

#include <unordered_map>
#include <vector>

namespace toehold {
class MeshRenderer;
} // namespace toehold

namespace toehold::render {

/// One mesh renderer as it stands in a frame.
struct Placement {
    explicit Placement(MeshRenderer& source);

    /// True if `renderer` would be drawn just as it was.
    bool stillHolds() const;

    Handle<MeshRenderer> renderer;
    Asset<Model> model;
    Mat4 pose;
    Vec4 paint; ///< a linear tint, and added glow
    Bounds bounds;
    Layer layer;
    bool castsShadows;
};

/// Sorts the mesh renderers into those that stand still, merged region by region into a few dozen meshes, and the
/// loose rest. Nothing has to be marked: whatever is seen to change leaves its region and stays loose.
class Scenery {
public:
    struct Region {
        std::vector<Placement> members; ///< alike in layer and in casting shadows
        Bounds bounds;
        std::optional<PackedMesh> mesh; ///< made when first drawn
    };

    explicit Scenery(ModelCache& models) : models_(models) {}

    /// Catches up with the scene. Returns true if the regions were laid out anew.
    bool update();

    std::span<Region> regions() { return regions_; }
    std::span<const Placement> loose() const { return loose_; }
    const PackedMesh& meshOf(Region& region);

private:
    struct Record {
        Handle<MeshRenderer> renderer;    ///< tells a new renderer from a dead one at the same address
        std::optional<Placement> waiting; ///< set while it stands still but is in no region
        bool merged = false;
    };

    void evictChanged();
    void layOut(std::vector<Placement> pieces);

    ModelCache& models_;
    std::vector<Region> regions_;
    std::vector<Placement> loose_;
    std::unordered_map<const MeshRenderer*, Record> records_;
};

} // namespace toehold::render
