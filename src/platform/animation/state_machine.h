#pragma once

#include "animation/animator_controller.h"

#include <span>
#include <string_view>
#include <vector>

namespace toehold {

/// A look at a playing state, good until the controller is changed.
struct StateInfo {
    int index = AnimatorController::none;
    std::string_view name;
    float normalizedTime = 0; ///< 1 at the end; goes on counting, whether the state loops or not
    float length = 0;         ///< seconds

    bool isName(std::string_view wanted) const { return namesState(wanted, name); }
    /// The position within the current loop, from 0 to 1.
    float phase() const;
};

/// One clip's part in a step: it played from one normalized time to another, with this share in the result.
struct ClipShare {
    const Clip* clip = nullptr;
    float weight = 0;
    float from = 0;
    float to = 0;
    bool mirror = false;
};

/// The weighted root motion of the shares, as seen from where the root was before.
RigidPose rootMotionOf(std::span<const ClipShare> shares);

/// Runs a controller: follows its transitions and works out which clips play, where, and how strongly.
class StateMachine {
public:
    /// Goes to the controller's first state. Parameters keep their values by name.
    void reset(const AnimatorController* controller);
    void advance(float seconds);

    void play(int state, float normalizedTime);
    void crossFade(int state, float seconds);

    bool inTransition() const { return playbacks_.size() > 1; }
    StateInfo current() const;
    StateInfo target() const;
    /// Changes whenever a state is entered.
    unsigned entries() const { return entries_; }

    /// What played in the last step. The weights add up to 1, less the share of any empty state.
    std::span<const ClipShare> shares() const { return shares_; }
    /// What the target state alone would play from now until a normalized time.
    std::span<const ClipShare> forecast(float until);

    std::span<float> parameters() { return values_; }
    std::span<const float> parameters() const { return values_; }

private:
    using Motion = AnimatorController::Motion;

    struct Playback {
        int state = 0;
        float time = 0;    ///< normalized
        float seconds = 0; ///< since it was entered
        float length = 1;  ///< seconds, at the present blend
        float fade = 1;    ///< its share against everything older
        float fadeSeconds = 0;
        float heldScale = 1;
    };

    struct Leaf {
        const Motion* motion;
        float weight;
        bool mirror;
    };

    void enter(int state, float fadeSeconds);
    void step(Playback& playback, float seconds, float weight);
    void chooseLeaves(Playback& playback);
    void collect(const Motion& motion, float weight, bool mirror, Playback& playback);
    void share(const Playback& before, const Playback& after, float weight, std::vector<ClipShare>& out) const;
    void followTransitions(float timeBefore);
    bool take(const AnimatorController::Transition& transition, float timeBefore);
    StateInfo infoOf(const Playback& playback) const;

    const AnimatorController* controller_ = nullptr;
    std::vector<float> values_;
    std::vector<Playback> playbacks_; ///< oldest first
    std::vector<Leaf> leaves_;
    std::vector<ClipShare> shares_;
    std::vector<ClipShare> forecast_;
    unsigned entries_ = 0;
};

} // namespace toehold
