#pragma once

#include "animation/animator_controller.h"
#include "animation/rig.h"
#include "animation/state_machine.h"
#include "core/event.h"
#include "scene/component.h"

#include <array>
#include <optional>

namespace toehold {

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class BodyPart { Root, LeftFoot, RightFoot, LeftHand, RightHand };

/// The argument of the message that a clip's event sends to the animator's object.
struct AnimationEvent {
    float weight = 1; ///< the clip's share in the pose
};

/// Bends the current state's root motion so that a part of the body arrives at a place.
struct TargetMatch {
    Vec3 position{0};           ///< in the world; for a foot, where its sole goes
    Quat rotation = noRotation; ///< of the character
    BodyPart part = BodyPart::Root;
    Vec3 positionWeight{1}; ///< along the world's axes
    float rotationWeight = 0;
    float startTime = 0; ///< normalized
    float endTime = 1;   ///< normalized
};

/// Plays a controller's states on the skinned meshes beneath its object or, without a skeleton, on the objects that
/// the clips name. Each frame it advances, sends the clips' events, hands out root motion and then solves IK.
class Animator final : public Component {
public:
    float speed = 1;              ///< multiplies time
    bool applyRootMotion = false; ///< root motion moves the object directly, as no mover does

    Event<> rootMotionReady;                   ///< deltaPosition() and deltaRotation() hold this frame's motion
    Event<> ikPass;                            ///< the time to set IK goals; their weights start from 0 every frame
    Event<std::string_view, float> crossFaded; ///< the game asked for a state, over so many seconds

    void describe(Fields& f) override;

    const Asset<AnimatorController>& controller() const { return controller_; }
    /// Starts the controller from its first state. Parameters that both controllers have keep their values.
    void setController(Asset<AnimatorController> controller);
    /// The skeleton whose proportions IK and attachments use; null for the controller's own.
    void setAvatar(Asset<Skeleton> avatar);
    /// Goes back to the first state, and finds the objects beneath afresh.
    void rebind();
    /// Does a frame's work; the world calls it, and so may whoever wants to skip ahead.
    void advance(float seconds);

    // Parameters. One that the controller lacks ignores writes and reads as zero.
    void setFloat(std::string_view name, float value);
    /// Eases toward the value, with `dampTime` seconds as the time constant.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void setInt(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }
    void setBool(std::string_view name, bool value) { setFloat(name, value ? 1.f : 0.f); }
    /// Stays set until a transition uses it.
    void setTrigger(std::string_view name) { setBool(name, true); }
    /// A parameter, or else the playing clips' curve of that name.
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const { return static_cast<int>(getFloat(name)); }
    /// All of them, in the order of controller()->parameters.
    std::span<float> parameters() { return machine_.parameters(); }

    // States.
    bool hasState(std::string_view name) const;
    /// Jumps to a state.
    void play(std::string_view state, float normalizedTime = 0);
    /// Fades to a state. A looping state that is already playing carries on; any other starts again.
    void crossFade(std::string_view state, float seconds);
    bool inTransition() const { return machine_.inTransition(); }
    /// During a transition, the state that is being left.
    StateInfo currentState() const { return machine_.current(); }
    /// The state being faded to, or the current one if there is no transition.
    StateInfo targetState() const { return machine_.target(); }

    // Root motion.
    Vec3 deltaPosition() const { return delta_.position; } ///< in the world
    Quat deltaRotation() const { return delta_.rotation; } ///< to multiply the object's rotation by, on the right
    /// Moves the object by this frame's root motion.
    void moveByRootMotion();
    /// Ends at its end time, or with the state.
    void matchTarget(const TargetMatch& match);
    bool isMatchingTarget() const;

    // IK, in the world, for use in ikPass. A goal is the wrist or the ankle, and starts where the clips put it.
    Vec3 ikPosition(IkGoal goal) const;
    void setIkPosition(IkGoal goal, const Vec3& position, float weight);
    /// With no rotation the fingers or toes point along +z and the palm or sole faces down.
    void setIkRotation(IkGoal goal, const Quat& rotation, float weight);

    // Bones.
    /// The object beneath that has the bone's name, if any. It rides on the bone while the animator is enabled, and
    /// leads the bone while it is not.
    Object* bone(HumanBone bone) const;
    Vec3 bonePosition(HumanBone bone) const;
    /// For each bone of a model's skeleton, the matrix from its rest to its posed place, both in the model's space.
    void skin(const Skeleton& skeleton, std::vector<Mat4>& matrices) const;

private:
    struct Goal {
        std::optional<Vec3> position;
        Quat rotation = noRotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    struct Match {
        TargetMatch request;
        Vec3 partAtEnd{0};  ///< in the model's space
        unsigned entry = 0; ///< StateMachine::entries() when it was asked for
    };

    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    int stateIndex(std::string_view name) const;
    void bindRig();
    void sendEvents();
    void steerToMatch(float timeBefore);
    void solveIk();

    Asset<AnimatorController> controller_;
    Asset<Skeleton> avatar_;
    StateMachine machine_;
    Rig rig_;
    RigidPose delta_;
    std::optional<Match> match_;
    std::array<Goal, 4> goals_;
};

} // namespace toehold
