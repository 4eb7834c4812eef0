#pragma once

#include "physics/collider.h"

namespace toehold {

class ColliderTree;

/// Resolves the contacts of the simulated bodies and moves them, with Bullet.
///
/// Bullet's world holds, for one step at a time, only the bodies and the colliders next to them. A step therefore
/// costs the same on a course of any size, and there is no second copy of the scene to keep in line.
class Solver {
public:
    Solver();
    ~Solver();

    void step(const std::vector<RigidBody*>& bodies, const ColliderTree& tree);

private:
    struct Stage;
    std::unique_ptr<Stage> stage_;
};

} // namespace toehold
