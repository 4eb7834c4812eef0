/*
 * Keeps a box for each placed collider in a Bullet bounding volume tree, and answers which boxes a
 * region or a moving box may touch. The answers are candidates only, so callers test the exact
 * shapes themselves. A collider's `leaf_` is set just while it is in the tree, and that decides
 * between inserting, updating and removing.
 */
#include "physics/collider_tree.h"

#include "physics/shape.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace toehold {
namespace {

constexpr float slack = 1e-3f; // m; covers the rounding of a box to single precision

btDbvtVolume volumeOf(const Bounds& box) {
    return btDbvtVolume::FromMM(toBullet(box.min - slack), toBullet(box.max + slack));
}

struct Gatherer final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<Collider*>(leaf->data)); }

    std::vector<Collider*> inOrder() {
        // The order in which leaves are found depends on the tree's layout, so sorting by id makes
        // the results repeatable.
        std::ranges::sort(found, {}, &Collider::id);
        return std::move(found);
    }

    std::vector<Collider*> found;
};

} // namespace

void ColliderTree::place(Collider& collider) {
    btDbvtVolume volume = volumeOf(collider.shape().bounds());
    if (collider.leaf_) return tree_.update(static_cast<btDbvtNode*>(collider.leaf_), volume);
    // Zero means not placed yet. The number is given once and survives removal, so a collider that
    // is enabled again keeps its place in the order.
    if (collider.id_ == 0) collider.id_ = ++lastId_;
    collider.leaf_ = tree_.insert(volume, &collider);
    // A course is built in order along its route, which leaves the tree lopsided unless it is tidied as it grows.
    if (tree_.m_leaves >= 64 && std::has_single_bit(lastId_) && collider.id_ == lastId_) tree_.optimizeTopDown(8);
}

void ColliderTree::remove(Collider& collider) {
    if (collider.leaf_) tree_.remove(static_cast<btDbvtNode*>(std::exchange(collider.leaf_, nullptr)));
}

std::vector<Collider*> ColliderTree::within(const Bounds& box) const {
    Gatherer gatherer;
    // Both queries share `stack_` to save allocations, so two must not run on one tree at the same
    // time, const though they are.
    tree_.collideTVNoStackAlloc(tree_.m_root, volumeOf(box), stack_, gatherer);
    return gatherer.inOrder();
}

std::vector<Collider*> ColliderTree::along(const Bounds& box, Vec3 direction, float distance) const {
    // Sweeping a box is the same as sending a ray from its centre against boxes grown by its
    // extents.
    const btVector3 from = toBullet(box.centre()), way = toBullet(direction), padding = toBullet(box.extents() + slack);
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        // A large number stands in for infinity, which would turn into NaN when multiplied by
        // zero.
        inverse[i] = way[i] == 0 ? BT_LARGE_FLOAT : 1 / way[i];
        signs[i] = inverse[i] < 0;
    }
    Gatherer gatherer;
    tree_.rayTestInternal(tree_.m_root, from, from + way * distance, inverse, signs, distance, -padding, padding,
                          stack_, gatherer);
    return gatherer.inOrder();
}

} // namespace toehold
