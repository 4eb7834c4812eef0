#pragma once

#include "scene/behaviour.h"

namespace toehold::Pellor::Climbing {

/// Marks a collider that hands can hold, and may fix the places where they do.
class Ledge final : public Behaviour {
public:
    /// Each lies on the ledge's top edge and faces away from the wall. One tagged "LedgeLimit" is taken from any
    /// distance. An entry with children stands for those children, so a kit can repeat them along a ledge.
    std::vector<Handle<Object>> grabPoints;
    bool canFreelyJump = false;      ///< a climber may hop off it sideways with no ledge to aim for
    bool invisible = false;          ///< hides its meshes
    bool alwaysKeepRotation = false; ///< stays level on a parent that turns

    void describe(Fields& f) override;

    bool CanFreelyJump() const { return canFreelyJump; }
    /// The nearest grab point. Given the wall's `normal`, a distant one on that same wall is refused.
    const Object* GetClosestPoint(Vec3 hitPoint, Vec3 normal = Vec3(0)) const;

private:
    void onWake() override;
    void onFrame() override;

    Quat _startRotation = noRotation;
};

} // namespace toehold::Pellor::Climbing
