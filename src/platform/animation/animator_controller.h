#pragma once

#include "animation/clip.h"
#include "core/assets.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toehold {

/// The state "Climb.Hop Up" also answers to "Hop Up" and to "Base Layer.Climb.Hop Up".
bool namesState(std::string_view wanted, std::string_view state);

/// The state machine that an Animator runs; docs/animation.md describes its file. States and parameters refer to each
/// other by their indices here, which are the same on every machine.
struct AnimatorController {
    static constexpr int none = -1;

    struct Parameter {
        enum class Kind { Float, Int, Bool, Trigger };

        std::string name;
        Kind kind = Kind::Float;
    };

    /// A clip, or a blend of further motions.
    struct Motion {
        const Clip* clip = nullptr;
        float speed = 1;     ///< negative plays backward
        float offset = 0;    ///< normalized; shifts a loop to bring its footfalls in step with the others
        bool mirror = false; ///< exchanges left and right
        bool free = false;   ///< runs by its own clock instead of keeping in step with the rest of the blend

        std::vector<Motion> blend;
        int x = none;        ///< the parameter that chooses within the blend
        int y = none;        ///< the second one, in a 2-D blend
        int scaledBy = none; ///< multiplies x; while it is zero its last other value holds
        Vec2 at{0};          ///< where this motion lies in its parent's blend
    };

    struct Condition {
        enum class Test { Equal, Unequal, Less, Greater };

        int parameter = none;
        Test test = Test::Unequal;
        float value = 0;

        bool holds(float actual) const;
    };

    struct Transition {
        int to = none;
        std::optional<float> exitTime; ///< normalized; without one the conditions alone decide
        float duration = 0;            ///< seconds
        std::vector<Condition> conditions;
        std::vector<int> after; ///< if any, it is taken only during a fade from one of these states
    };

    struct State {
        std::string name;
        Motion motion;       ///< may be empty
        int speedBy = none;  ///< a parameter that multiplies the speed
        int timeBy = none;   ///< a parameter that is the normalized time, in place of the clock
        int mirrorBy = none; ///< a parameter that exchanges left and right
        bool loops = false;
        std::vector<Transition> transitions;
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    int start = 0;
    std::vector<Transition> fromAnyState;
    Skeleton skeleton; ///< the default avatar, or the objects that the clips move
    bool movesObjects = false;
    std::vector<Asset<ClipSet>> clipSets; ///< keeps the motions' clips alive

    /// Reads animators/<name>.json and the files that it includes.
    static AnimatorController load(const std::string& name);

    int findState(std::string_view stateName) const;
    int findParameter(std::string_view parameterName) const;
};

} // namespace toehold
