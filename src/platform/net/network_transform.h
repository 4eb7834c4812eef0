#pragma once

#include "net/network_behaviour.h"
#include "net/pose_encoding.h"
#include "net/timeline.h"

namespace toehold {

/// Makes the other copies of an object glide after the one that has authority.
class NetworkTransform final : public NetworkBehaviour {
public:
    float topSpeed = 90; ///< metres a second; a faster move is shown as a jump to the new place

    void describe(Fields& f) override { f("topSpeed", topSpeed); }

    /// Where the object is by the newest word of whoever moves it, which its copy here may not have reached yet.
    Vec3 latestPosition() const;

private:
    void writeState(net::Writer& state) const override;
    void readState(net::Reader& state, double time) override;
    void onFrame() override;

    net::Timeline<net::Pose> poses_;
};

} // namespace toehold
