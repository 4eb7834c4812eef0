#pragma once

#include "physics/solver.h"

#include <map>

namespace toehold {

/// Compares what touches after each step with what touched before, and tells the behaviours of the changes.
class ContactTracker {
public:
    void touch(const Solver::Contact& contact);
    void findTriggers(const RigidBody& body, const ColliderTree& tree);
    void report();

private:
    struct Pair {
        Handle<Collider> a, b;
        bool trigger = false;
        Vec3 point{0};
        Vec3 normal{0}; ///< out of `b`
    };
    using Pairs = std::map<std::pair<std::uint64_t, std::uint64_t>, Pair>;

    void add(const Pair& pair);
    static void tell(const Pair& pair, bool entered);

    Pairs before_, now_;
};

} // namespace toehold
