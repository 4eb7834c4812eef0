#pragma once

#include "scene/behaviour.h"

namespace toehold {

class CheckPointTrigger;
class GameManager;
class Label;

/// The chain of a Baby course: each checkpoint must be reached before its own countdown ends.
class CheckPointManager final : public Behaviour {
public:
    struct _checkpoint {
        int time = 60; ///< seconds to get here from the one before
        Handle<Object> point;

        void describe(Fields& f);
    };

    static inline Handle<CheckPointManager> ins;

    bool SnapPointsToGround = false;
    std::vector<_checkpoint> CheckPoints;
    int CurrentCheckPoint = 0; ///< the one to reach next, and so also how many have been reached
    Handle<CheckPointTrigger> trigger;
    Handle<Object> SpawnPoint; ///< marks the last one reached
    Template CheckPointEffect;
    Color Startcolor = colors::white; ///< of the countdown, with all its time left
    Color Endcolor = colors::red;

    void describe(Fields& f) override;

    /// Of the last one reached, or zero before the first.
    Vec3 GetCheckPointPosition() const;
    /// Seconds left to reach the next one.
    float timeLeft() const { return timer; }

private:
    void onWake() override { ins = this; }
    void onStart() override;
    void onFrame() override;

    const _checkpoint& checkpoint(int i) const { return CheckPoints[static_cast<size_t>(i)]; }
    void SnapPointstoGround();
    void AssignCheckPoint(int checkpoint);
    void OnPlayerReachCheckPoint() { AssignCheckPoint(CurrentCheckPoint + 1); }
    void SetSpawnPoint(int i);
    void Timer();
    void OnTimerEnd();
    void OnGameComplete();

    Handle<GameManager> manager;
    Handle<Label> timertext, checkpointtext;
    float timer = 0;
    bool pause = false;
};

} // namespace toehold
