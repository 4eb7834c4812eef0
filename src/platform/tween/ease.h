#pragma once

#include <array>

namespace toehold {

/// How a tween gets from its start to its end. "In" starts slowly, "Out" ends slowly, "Back" overshoots.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InOutQuart,
    OutSine,
    InOutSine,
    OutExpo,
    InBack,
    OutBack,
    InOutFlash
};

constexpr auto enumNames(Ease) {
    return std::array{"Linear",    "InQuad",  "OutQuad", "InOutQuad", "InOutQuart", "OutSine",
                      "InOutSine", "OutExpo", "InBack",  "OutBack",   "InOutFlash"};
}

/// The eased weight at `progress`: exactly 0 at 0 and exactly 1 at 1.
float eased(Ease ease, float progress);

} // namespace toehold
