#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Camera;

/// Keeps a small flock about the camera: birds come from out of sight, land on the targets nearby, and go back into
/// a pool once they are far away and unseen.
class pirro_BirdController final : public Behaviour {
public:
    int idealNumberOfBirds = 0;   ///< kept about while there is somewhere to land
    int maximumNumberOfBirds = 0; ///< the pool's size
    Handle<Camera> currentCamera; ///< the main camera unless set
    float unspawnDistance = 10;   ///< metres from the camera within which birds land, and stay
    bool highQuality = true;
    bool collideWithObjects = true;
    LayerMask groundLayer;
    LayerMask targetLayers = LayerMask::all(); ///< narrowing it to the targets' own makes the search for them cheap
    float birdScale = 1;                       ///< scales their size, their reach and their strength
    bool robin = true, blueJay = true, cardinal = true, chickadee = true, sparrow = true, goldFinch = true, crow = true;

    bool pause = false;
    bool disable = false; ///< set it to put every bird away and pause
    int activeBirds = 0;
    std::vector<Handle<Object>> myBirds;
    std::vector<Handle<Object>> birdGroundTargets, birdPerchTargets;

    void describe(Fields& f) override;
    void listen(Messages& m) override;

    /// Picks a place for the bird, and sends it there.
    void BirdFindTarget(Handle<Object> bird);
    void FeatherEmit(Vec3 point);
    void SpawnBird();
    /// Tries `amt` + 1 times.
    void SpawnAmount(int amt);
    void Unspawn(Object& bird);

    /// Toggles the pause.
    void Pause();
    void AllPause();
    void AllUnPause();
    void AllFlee();
    void ChangeCamera(Handle<Camera> camera) { currentCamera = camera; }

    Vec3 FindPointInGroundTarget(const Object& target) const;
    /// The world's origin when there is no room.
    Vec3 FindPositionOffCamera() const;
    bool BirdOffCamera(Vec3 point) const;
    bool AreThereActiveTargets() const { return !birdGroundTargets.empty() || !birdPerchTargets.empty(); }

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    void fillPools();
    void UpdateBirds();
    Routine updateBirdsEverySecond();
    Routine UpdateTargets();
    void addTarget(Object& target);
    float distanceToCamera(const Object& other) const;
    void tellActiveBirds(std::string_view message);

    std::vector<std::string> myBirdTypes;
    std::size_t birdIndex = 0; ///< the next to be considered for putting away
    std::array<Handle<Object>, 3> featherEmitters;
    RoutineHandle birdUpdates_, targetUpdates_;
};

} // namespace toehold
