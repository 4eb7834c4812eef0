#pragma once

#include "net/network_behaviour.h"
#include "net/timeline.h"

namespace toehold {

class Animator;

/// Makes the animators of an object's other copies play what the one with authority plays. Every state of the object
/// repeats the parameters and the latest cross-fade, so a lost one costs nothing, and the animation changes at the very
/// moment of playback at which the pose does.
class NetworkAnimator final : public NetworkBehaviour {
public:
    /// Fades to a state here and on every other copy. Does nothing on a copy without authority.
    void crossFade(std::string_view state, float seconds);

private:
    struct Snapshot {
        int state = 0;          ///< index in the controller
        std::uint8_t fades = 0; ///< counts the cross-fades, so that one to the same state shows too
        float fadeSeconds = 0;
        std::vector<float> parameters;
    };

    void onWake() override;
    void onFrame() override;
    void writeState(net::Writer& state) const override;
    void readState(net::Reader& state, double time) override;
    void follow(const Snapshot& snapshot);

    Handle<Animator> animator_;
    int state_ = -1;
    std::uint8_t fades_ = 0;
    float fadeSeconds_ = 0;
    net::Timeline<Snapshot> snapshots_;
};

} // namespace toehold
