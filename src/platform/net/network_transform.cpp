/*
 * Sends the pose where the object has authority, and elsewhere moves the object through the
 * received poses at its playback time.
 */
#include "net/network_transform.h"

namespace toehold {

TOEHOLD_COMPONENT(NetworkTransform);

void NetworkTransform::writeState(net::Writer& state) const {
    net::writePose(state, {object().position(), object().rotation()});
}

Vec3 NetworkTransform::latestPosition() const {
    return poses_.empty() || hasAuthority() ? object().position() : poses_.latest().position;
}

void NetworkTransform::readState(net::Reader& state, double time) { poses_.add(time, net::readPose(state)); }

void NetworkTransform::onFrame() {
    if (poses_.empty() || hasAuthority()) return;
    const auto [from, to, seconds, fraction] = poses_.advanceTo(networkObject().playbackTime());
    // At 90 metres a second and 0.05 seconds between poses, a move of over 4.5 metres is a jump:
    // the old position holds until playback reaches the next pose.
    const bool jumps = distance(from.position, to.position) > topSpeed * seconds;
    object().setPose(jumps ? from.position : blend(from.position, to.position, fraction),
                     blend(from.rotation, to.rotation, fraction));
}

} // namespace toehold
