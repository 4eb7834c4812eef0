/*
 * Fills a draw list with random overlapping triangles, merges its batches and checks that each
 * column of the screen still gets the same layers in the same order. The layers are worked out
 * from the indices and vertices both before and after the merge.
 */
#include "core/picture.h"
#include "core/random.h"
#include "graphics/draw_list.h"

#include <gmock/gmock.h>

namespace toehold {
namespace {

constexpr int width = 200;

/// For each column, what was drawn over it, in order.
std::vector<std::vector<std::pair<const Picture*, std::uint32_t>>> layersOf(const DrawList& list) {
    std::vector<std::vector<std::pair<const Picture*, std::uint32_t>>> columns(width);
    for (const DrawBatch& batch : list.batches) {
        for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
            const auto columnOf = [&](int corner) {
                return static_cast<int>(list.vertices[list.indices[i + corner]].position.x);
            };
            // The first two corners are the ends of the top edge, so they alone give the columns a
            // triangle covers.
            for (int x = columnOf(0); x < columnOf(1); ++x)
                columns[x].emplace_back(batch.picture.get(), list.indices[i]);
        }
    }
    return columns;
}

TEST(DrawList, MergingSavesCallsAndNeverChangesWhatLiesOnTop) {
    const std::array<std::shared_ptr<const Picture>, 3> pictures{nullptr, std::make_shared<Picture>(),
                                                                 std::make_shared<Picture>()};
    Random random(1);
    DrawList list;
    for (std::uint32_t first = 0; first < 300; first += 3) {
        // At most 189, so the right edge never passes the last column.
        const int left = random.below(width - 10);
        for (const Vec2& corner : {Vec2(left, 0), Vec2(left + 10, 0), Vec2(left, 10)}) {
            list.indices.push_back(static_cast<std::uint32_t>(list.vertices.size()));
            list.vertices.push_back({corner});
        }
        list.batches.push_back({.picture = pictures[random.below(3)], .firstIndex = first, .indexCount = 3});
    }
    const auto before = layersOf(list);
    list.mergeBatches();
    EXPECT_EQ(layersOf(list), before);
    // Neighbours share a picture about one time in three, so joining only those would leave some
    // 67 of the 100 batches. Fewer than 33 takes moving batches past others they do not overlap.
    EXPECT_LT(list.batches.size(), 33u);
}

} // namespace
} // namespace toehold
