/*
 * Packs a pose as three plain coordinates and four rotation parts rounded to whole steps, and
 * checks what it reads back before anyone uses it.
 */
#include "net/pose_encoding.h"

namespace toehold::net {

namespace {
constexpr float rotationSteps = 4096;  // each part then takes two bytes at most, and is good to 0.03 degrees
constexpr float worldRadius = 100'000; // metres
} // namespace

void writePose(Writer& writer, const Pose& pose) {
    writer(pose.position.x, pose.position.y, pose.position.z);
    for (int part = 0; part < 4; ++part) writer(static_cast<int>(std::lround(pose.rotation[part] * rotationSteps)));
}

Pose readPose(Reader& reader) {
    Pose pose;
    reader(pose.position.x, pose.position.y, pose.position.z);
    for (int part = 0; part < 4; ++part) pose.rotation[part] = static_cast<float>(reader.next<int>()) / rotationSteps;
    if (length(pose.position) > worldRadius) throw BadMessage("a position lies outside the world");
    // Rounding leaves the length slightly off one, for example 0.7071 travels as 2896 and returns
    // as 0.70703, so small errors pass and are normalized away below.
    if (std::abs(length(pose.rotation) - 1) > 0.1f) throw BadMessage("a rotation is not of unit length");
    pose.rotation = glm::normalize(pose.rotation);
    return pose;
}

} // namespace toehold::net
