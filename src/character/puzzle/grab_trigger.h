#pragma once

#include "character/puzzle/draggable_object.h"
#include "character/puzzle/i_draggable.h"

namespace toehold::Pellor::Puzzle {

/// The zone at one side of a `DraggableObject` from which a character can take hold of it.
class GrabTrigger final : public Component, public IDraggable {
public:
    Handle<Object> targetCharacterTransform;
    Handle<Object> rightIK, leftIK;
    /// Part of the block while it is dragged, in the character's place, so that it can't be dragged into a wall.
    Handle<Collider> characterRefCollider;

    void describe(Fields& f) override;

    void StartDrag() override;
    void StopDrag() override;
    bool Move(Vec3 velocity) override { return _block->Move(velocity); }
    void SetPushState(bool pushing) { pushing ? _block->EnablePhysics() : _block->DisablePhysics(); }

    Object* Target() const { return targetCharacterTransform; }
    Object* GetTarget() const override { return Target(); }
    Object* GetLeftHandTarget() const override { return leftIK; }
    Object* GetRightHandTarget() const override { return rightIK; }

private:
    void onWake() override;

    Handle<DraggableObject> _block;
};

} // namespace toehold::Pellor::Puzzle
