/*
 * Regroups the triangles of a draw list into fewer batches, while those that may overlap keep
 * their order. The vertices stay put: the indices are gathered by group, then written back with
 * batches that match.
 */
#include "graphics/draw_list.h"

#include "core/bounds.h"

namespace toehold {
namespace {

struct Group {
    DrawBatch batch;
    std::vector<std::uint32_t> indices;
    std::vector<Bounds> covered; ///< by each batch that it was made of

    bool overlaps(const Bounds& area) const {
        return std::ranges::any_of(covered, [&](const Bounds& own) {
            // Areas that merely share an edge do not overlap.
            return own.min.x < area.max.x && area.min.x < own.max.x && own.min.y < area.max.y && area.min.y < own.max.y;
        });
    }
};

} // namespace

void DrawList::mergeBatches() {
    std::vector<Group> groups;
    for (const DrawBatch& batch : batches) {
        const std::span own = std::span(indices).subspan(batch.firstIndex, batch.indexCount);
        Bounds area;
        for (const std::uint32_t index : own) area.include(Vec3(vertices[index].position, 0));

        // It may sink past whatever it doesn't touch.
        Group* home = nullptr;
        // Walks from the newest group to the oldest and ends with the earliest match within reach.
        // The match is tested before the overlap, since a batch may join a group that it covers:
        // its triangles still come after.
        for (auto earlier = groups.rbegin(); earlier != groups.rend(); ++earlier) {
            if (earlier->batch.picture == batch.picture && earlier->batch.clip == batch.clip) home = &*earlier;
            if (earlier->overlaps(area)) break;
        }
        if (!home) home = &groups.emplace_back(Group{batch});
        home->indices.insert(home->indices.end(), own.begin(), own.end());
        home->covered.push_back(area);
    }

    // Not before the loop above is done, as it reads its triangles from these indices.
    indices.clear();
    batches.clear();
    for (const Group& group : groups) {
        batches.push_back({group.batch.picture, group.batch.clip, static_cast<std::uint32_t>(indices.size()),
                           static_cast<std::uint32_t>(group.indices.size())});
        indices.insert(indices.end(), group.indices.begin(), group.indices.end());
    }
}

} // namespace toehold
