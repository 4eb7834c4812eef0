#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// Now and then drops something from high above the player. The models of its object's children mark where.
class ObjectFallingScript final : public Behaviour {
public:
    struct _FallingObjes {
        Handle<Object> trans;
        float fallspeed; ///< metres a second
    };

    std::vector<Template> objets; ///< one copy of each is kept, and dropped again and again
    Handle<Object> parent;        ///< of the copies
    float fallspeedIn = 0;        ///< metres a second, at least
    float fallspeedOut = 0;       ///< and at most
    float randomIn = 8;           ///< seconds between two drops, at least
    float randomOut = 30;         ///< and at most
    bool pause = false;           ///< nothing new is dropped

    std::vector<_FallingObjes> fallobjects;

    void describe(Fields& f) override;

private:
    void onStart() override;
    void onFrame() override;

    Routine SpawnCoro();
    void SpawnObject();
    /// Shows a free copy, if it finds one.
    Handle<Object> GetObject();
    Vec3 GetPosition();

    Handle<Object> player;
    std::vector<Handle<Object>> spawnedObject;
    std::vector<Vec3> minvec, maxvec; ///< the corners of each area
};

} // namespace toehold
