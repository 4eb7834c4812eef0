#pragma once

#include "core/math.h"

namespace toehold {

class Object;

class ICharacterTargetPos {
public:
    virtual ~ICharacterTargetPos() = default;

    /// Where the character stands, and which way it faces.
    virtual Object* GetTarget() const = 0;
};

class IHandIKTarget {
public:
    virtual ~IHandIKTarget() = default;

    /// Where the wrists go; either may be null.
    virtual Object* GetLeftHandTarget() const = 0;
    virtual Object* GetRightHandTarget() const = 0;
};

/// A handle by which something can be pushed about.
class IDraggable : public ICharacterTargetPos, public IHandIKTarget {
public:
    virtual void StartDrag() = 0;
    virtual void StopDrag() = 0;
    /// Returns whether it accepted the motion.
    virtual bool Move(Vec3 velocity) = 0;
};

} // namespace toehold
