/*
 * Evaluates a clip at normalized times, mixing neighbouring frames and wrapping looping clips, and
 * works out root motion and passed events for playback in either direction.
 */
#include "animation/clip.h"

#include <algorithm>
#include <cmath>

namespace toehold {
namespace {

/// The value `phase` of the way through the frames.
template <class T> T sampleFrames(const std::vector<T>& frames, float phase) {
    using glm::mix;
    // There must be at least one frame, or size() - 1 wraps. With 5 frames, phase 0.3 gives place
    // 1.2, which mixes frames 1 and 2 by 0.2.
    const std::size_t last = frames.size() - 1;
    const float place = std::clamp(phase, 0.f, 1.f) * static_cast<float>(last);
    const auto index = static_cast<std::size_t>(place);
    return index >= last ? frames[last] : mix(frames[index], frames[index + 1], place - static_cast<float>(index));
}

float phaseOf(const Clip& clip, float time) { return clip.loops ? time - std::floor(time) : time; }

} // namespace

BonePose Clip::sample(const Track& track, float time) const { return sampleFrames(track.frames, phaseOf(*this, time)); }

float Clip::sample(const Curve& curve, float time) const { return sampleFrames(curve.frames, phaseOf(*this, time)); }

RigidPose Clip::rootMotion(float from, float to) const {
    if (root.empty()) return {};
    if (to < from) return rootMotion(to, from).inverse();
    RigidPose motion = sampleFrames(root, phaseOf(*this, from)).inverse();
    // Each end of a lap that is crossed adds the motion from the first frame to the last. From
    // 0.75 to 2.25 that happens twice.
    if (loops)
        for (float laps = std::floor(to) - std::floor(from); laps > 0; --laps)
            motion = motion * root.back() * root.front().inverse();
    return motion * sampleFrames(root, phaseOf(*this, to));
}

bool Clip::passes(const Event& event, float from, float to) const {
    if (to < from)
        return (loops ? event.time + std::floor(from - event.time) : event.time) > to && (loops || event.time <= from);
    // The first occurrence at or after `from`: an event at 0.25, asked from 1.5, next comes at
    // 2.25.
    const float next = loops ? event.time + std::ceil(from - event.time) : event.time;
    return next >= from && next < to;
}

const Clip* ClipSet::find(std::string_view name) const {
    const auto found = std::ranges::find(clips, name, &Clip::name);
    return found == clips.end() ? nullptr : &*found;
}

} // namespace toehold
