/*
 * Keeps the still mesh renderers merged in regions and lists the rest as loose. Each update first
 * throws changed pieces out of their regions, then walks the roster, where a renderer seen for the
 * first time waits as long as nothing about it changes. Once enough are waiting, they and the
 * members of the old regions are laid out anew together. A region's merged mesh is built when
 * meshOf first asks for it, so a new layout costs no meshes by itself.
 */
#include "device/render/scenery.h"

#include "animation/model.h"
#include "device/render/linear_color.h"
#include "graphics/mesh_renderer.h"
#include "scene/object.h"
#include "scene/roster.h"

#include <algorithm>

namespace toehold::render {
namespace {

constexpr std::size_t mostRegions = 60;
constexpr std::size_t worthMerging = 24; // fewer still renderers than this are drawn as they are
constexpr float worthSplitting = 60'000; // triangles times metres

Vec4 paintOf(const MeshRenderer& renderer) { return {linearOf(renderer.tint), renderer.glow}; }

Bounds boundsOf(std::span<const Placement> pieces) {
    Bounds all;
    for (const Placement& piece : pieces) all.include(piece.bounds);
    return all;
}

// Measures between centres, not outer edges, so one large piece alone has no spread and is never
// chosen for splitting.
Bounds spreadOf(std::span<const Placement> pieces) {
    Bounds centres;
    for (const Placement& piece : pieces) centres.include(piece.bounds.centre());
    return centres;
}

/// Grows with the triangles that are drawn needlessly when only one end of the group is near or in view.
float wasteOf(std::span<const Placement> pieces) {
    std::size_t corners = 0;
    for (const Placement& piece : pieces)
        for (const Mesh& mesh : piece.model->meshes) corners += mesh.indices.size();
    // 3,000 corners are 1,000 triangles; with extents of length 30 the waste is 1,000 * 2 * 30 =
    // 60,000, just enough to be split.
    return static_cast<float>(corners) / 3 * 2 * length(spreadOf(pieces).extents());
}

struct Group {
    explicit Group(std::span<Placement> members) : pieces(members), waste(wasteOf(members)) {}

    std::span<Placement> pieces;
    float waste;
};

/// Cuts across the longest side, at the place that leaves the least waste.
std::pair<Group, Group> split(std::span<Placement> pieces) {
    const Vec3 size = spreadOf(pieces).extents();
    const int side = size.y >= std::max(size.x, size.z) ? 1 : size.x >= size.z ? 0 : 2;
    // Sorts in place, within this group's own stretch of the pieces, so the spans of other groups
    // stay valid.
    std::ranges::sort(pieces, {}, [&](const Placement& piece) { return piece.bounds.centre()[side]; });

    const auto cutAt = [&](std::size_t sixteenths) {
        // Both halves get at least one piece, given two or more: of 20 pieces, 8 sixteenths cut at
        // 10, 1 sixteenth at 1 and 15 sixteenths at 18.
        const std::size_t count = std::max<std::size_t>(pieces.size() * sixteenths / 16, 1);
        return std::pair(Group(pieces.first(count)), Group(pieces.subspan(count)));
    };
    std::pair best = cutAt(8);
    for (const std::size_t sixteenths : {1, 3, 5, 11, 13, 15}) {
        const std::pair cut = cutAt(sixteenths);
        if (cut.first.waste + cut.second.waste < best.first.waste + best.second.waste) best = cut;
    }
    return best;
}

} // namespace

// The source must have a model, because the bounds are worked out from it; update skips renderers
// without one. The bounds also need the model and pose set before them, which the order of the
// members ensures.
Placement::Placement(MeshRenderer& source)
    : renderer(&source), model(source.model), pose(source.object().transform().matrix()), paint(paintOf(source)),
      bounds(Bounds{model->boundsMin, model->boundsMax}.transformed(pose)), layer(source.object().layer()),
      castsShadows(source.castShadows) {}

// The handle is tested first, since the renderer may be gone. The pose is compared exactly, so the
// slightest movement counts as a change.
bool Placement::stillHolds() const {
    return renderer && renderer->isRunning() && renderer->model == model &&
           renderer->object().transform().matrix() == pose && paintOf(*renderer) == paint &&
           renderer->object().layer() == layer && renderer->castShadows == castsShadows;
}

bool Scenery::update() {
    evictChanged();
    // Must come before the walk below: a new renderer at a dead one's address would otherwise find
    // the old record and might pass for merged.
    std::erase_if(records_, [](const auto& entry) { return !entry.second.renderer; });

    loose_.clear();
    std::vector<Placement> still;
    for (MeshRenderer* renderer : Roster<MeshRenderer>::all()) {
        if (!renderer->model) continue;
        const auto [entry, isNew] = records_.try_emplace(renderer);
        Record& record = entry->second;
        if (record.merged) continue;
        if (isNew) record.renderer = renderer;
        // Waiting begins only with a new record. A piece that has changed, whether while waiting
        // or in a region, therefore stays loose for as long as its record lives.
        if (isNew && !renderer->model->isSkinned()) record.waiting.emplace(*renderer);
        if (record.waiting && !record.waiting->stillHolds()) record.waiting.reset();
        (record.waiting ? still : loose_).emplace_back(*renderer);
    }

    // Too few to be worth a layout: 23 are drawn loose but go on waiting, and a 24th sets off the
    // merge.
    if (still.size() < worthMerging) {
        loose_.insert(loose_.end(), still.begin(), still.end());
        return false;
    }
    for (const Placement& piece : still) records_[piece.renderer.get()] = {piece.renderer, std::nullopt, true};
    for (const Region& region : regions_) still.insert(still.end(), region.members.begin(), region.members.end());
    layOut(std::move(still));
    return true;
}

const PackedMesh& Scenery::meshOf(Region& region) {
    if (!region.mesh) {
        std::vector<PackedMesh::Part> parts;
        for (const Placement& piece : region.members)
            parts.push_back({&models_.measured(piece.model), piece.pose, piece.paint});
        region.mesh.emplace(parts);
    }
    return *region.mesh;
}

void Scenery::evictChanged() {
    for (Region& region : regions_) {
        const auto evict = [&](const Placement& piece) {
            if (piece.stillHolds()) return false;
            // Lets the walk in update pick the renderer up again, as a loose one.
            if (piece.renderer) records_[piece.renderer.get()].merged = false;
            return true;
        };
        // The merged mesh still contains the evicted piece, so it has to be made again. The bounds
        // can stay, as they still enclose what remains.
        if (std::erase_if(region.members, evict) > 0) region.mesh.reset();
    }
    std::erase_if(regions_, [](const Region& region) { return region.members.empty(); });
}

void Scenery::layOut(std::vector<Placement> pieces) {
    const auto kind = [](const Placement& piece) { return std::pair(piece.layer.index, piece.castsShadows); };
    std::ranges::stable_sort(pieces, {}, kind);
    std::vector<Group> groups;
    for (auto first = pieces.begin(); first != pieces.end();) {
        // The pieces are sorted by kind, so this finds the end of the run that shares a layer and
        // shadow casting. Pieces of different kinds never share a region.
        const auto last = std::ranges::upper_bound(pieces, kind(*first), {}, kind);
        groups.emplace_back(std::span(first, last));
        first = last;
    }

    // The limit only stops further splitting; each kind keeps its own group even if there are more
    // kinds than that.
    while (groups.size() < mostRegions) {
        Group& worst = *std::ranges::max_element(groups, {}, &Group::waste);
        if (worst.waste < worthSplitting) break;
        const auto [lower, upper] = split(worst.pieces);
        // Has to be stored before the push, which may move the groups and leave the reference
        // dangling.
        worst = lower;
        groups.push_back(upper);
    }

    regions_.clear();
    for (const Group& group : groups)
        regions_.push_back({{group.pieces.begin(), group.pieces.end()}, boundsOf(group.pieces), std::nullopt});
}

} // namespace toehold::render
