#pragma once

#include "physics/collider.h"

#include <map>

namespace toehold {

class Behaviour;
class ColliderTree;

/// Compares what is inside each trigger after a step with what was before, and tells the behaviours of the changes.
class TriggerTracker {
public:
    void findOverlaps(const RigidBody& body, const ColliderTree& tree);
    void report();

private:
    struct Pair {
        Handle<Collider> a, b;
    };
    /// By the colliders' ids, so that they are reported in the same order in every run.
    using Pairs = std::map<std::pair<std::uint64_t, std::uint64_t>, Pair>;

    static void tell(const Pair& pair, void (Behaviour::*change)(Collider&));

    Pairs before_, now_;
};

} // namespace toehold
