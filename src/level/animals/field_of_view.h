#pragma once

#include "scene/behaviour.h"

namespace toehold {

class AnimalAtteckReceiver;
class MeshRenderer;

/// An animal's sight.
class FieldOfView final : public Behaviour {
public:
    float ViewRadius = 0; ///< metres
    float ViewAngle = 0;  ///< degrees, from one side to the other
    LayerMask TargetMask;
    LayerMask ObstacleMask;
    std::vector<Handle<Object>> VisibleTargets; ///< as of the last look
    Handle<MeshRenderer> ViewMeshFilter;        ///< a place to show the cone of sight; it is given an empty model

    void describe(Fields& f) override;

    /// Any one of the receivers in sight that isn't stunned.
    bool FindTarget(Handle<AnimalAtteckReceiver>& target);
    void RandomizeList();

private:
    void onStart() override;
    void FindVisibleTargets();
};

} // namespace toehold
