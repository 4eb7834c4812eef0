/*
 * Turns the keys of a clip source into evenly spaced frames: bone tracks, root motion and curves.
 * Times are shares of the lap from 0 to 1, both included. A loop's keys are first carried across
 * the seam, then the poses are sampled and the gripping limbs fitted, and only the finished lap is
 * repeated.
 */
#include "clips/clip_builder.h"

#include "animation/clip_file.h"
#include "clips/limb.h"
#include "core/log.h"

#include <cmath>

namespace toehold::bake::clips {
namespace {

constexpr float tolerableMiss = 0.02f; ///< metres

// `travel` is a speed and comes on top of the root's keys: at 1.5 a second in a clip of 2 seconds,
// time 0.5 adds 1.5 * (0.5 * 2) = 1.5.
RigidPose rootAt(const ClipSource& source, float time) {
    return {interpolate(source.root, time, Vec3(0)) + source.travel * (time * source.length),
            fromEuler(interpolate(source.rootTurn, time, Vec3(0)))};
}

/// Lets the splines run on across the seam, with the pins a lap's travel further on.
void closeLoop(ClipSource& source) {
    const Vec3 stride = rootAt(source, 1).position - rootAt(source, 0).position;
    const auto same = [](const Vec3& value, float) { return value; };
    for (auto& [name, keys] : source.bones) {
        keys.turn = lapped(keys.turn, same);
        keys.move = lapped(keys.move, same);
        keys.scale = lapped(keys.scale, same);
        keys.grip = lapped(keys.grip, [&](Grip grip, float laps) {
            if (grip.space == Grip::Space::Clip) grip.position += stride * laps;
            return grip;
        });
    }
}

/// One pose for each of the times.
std::vector<Pose> posesOf(const ClipSource& source, const Skeleton& skeleton, const std::vector<float>& times) {
    std::vector<Pose> poses(times.size(), Pose(skeleton.bones.size()));
    for (const auto& [name, keys] : source.bones) {
        for (std::size_t i = 0; i < times.size(); ++i)
            poses[i][skeleton.find(name)] = {fromEuler(interpolate(keys.turn, times[i], Vec3(0))),
                                             interpolate(keys.move, times[i], Vec3(0)),
                                             interpolate(keys.scale, times[i], Vec3(1))};
    }
    // Limbs come in a second pass, since `limb.pose` is handed the whole pose, which must hold the
    // keys of every bone by then.
    for (const auto& [name, keys] : source.bones) {
        if (keys.grip.empty()) continue;
        const Limb limb(skeleton, skeleton.find(name), keys.grip);
        std::pair<float, float> worst{0, 0};
        for (std::size_t i = 0; i < times.size(); ++i)
            worst = std::max(worst, {limb.pose(poses[i], times[i], rootAt(source, times[i])), times[i]});
        if (worst.first > tolerableMiss)
            log::warn("clip '{}': {} falls {:.2f} m short at {:.2f}", source.name, name, worst.first, worst.second);
    }
    return poses;
}

Clip repeated(const Clip& lap, int laps) {
    Clip clip = lap;
    clip.length *= static_cast<float>(laps);
    // The first frame of a lap stands for the same moment as the last of the lap before, so it is
    // left out: three laps of 31 frames give 31 + 30 + 30 = 91.
    const auto append = [](auto& frames, const auto& more) {
        frames.insert(frames.end(), more.begin() + 1, more.end());
    };
    for (int i = 1; i < laps; ++i) {
        for (std::size_t k = 0; k < lap.tracks.size(); ++k) append(clip.tracks[k].frames, lap.tracks[k].frames);
        for (std::size_t k = 0; k < lap.curves.size(); ++k) append(clip.curves[k].frames, lap.curves[k].frames);
        // Each lap's root goes on from the pose that the lap before ended in: with 31 frames, lap
        // 1 builds on frame 30 and lap 2 on frame 60.
        for (std::size_t k = 1; k < lap.root.size(); ++k)
            clip.root.push_back(clip.root[i * (lap.root.size() - 1)] * lap.root[k]);
        for (const Clip::Event& event : lap.events)
            clip.events.push_back({event.name, event.time + static_cast<float>(i)});
    }
    // An event halfway through the second of two laps stood at 1.5 and comes to 0.75 of the whole.
    for (Clip::Event& event : clip.events) event.time /= static_cast<float>(laps);
    return clip;
}

} // namespace

Clip buildClip(ClipSource source, const Skeleton& skeleton) {
    if (source.loops) closeLoop(source);
    // At least two frames, so that even a clip of no length has a start and an end, and the
    // division below is never by zero.
    std::vector<float> times(std::max(1l, std::lround(source.length * clipFile::framesPerSecond)) + 1);
    for (std::size_t i = 0; i < times.size(); ++i)
        times[i] = static_cast<float>(i) / static_cast<float>(times.size() - 1);

    Clip clip;
    clip.name = source.name;
    clip.length = source.length;
    clip.loops = source.loops;
    clip.events = source.events;

    const std::vector<Pose> poses = posesOf(source, skeleton, times);
    for (int bone = 0; bone < skeleton.size(); ++bone) {
        Clip::Track track{skeleton.bones[bone].name, {}};
        for (const Pose& pose : poses) track.frames.push_back(pose[bone]);
        if (std::ranges::any_of(track.frames, [](const BonePose& frame) { return frame != BonePose{}; }))
            clip.tracks.push_back(std::move(track));
    }
    // The grips were fitted against the moving root even where the clip is in place and leaves it
    // out.
    if (!source.inPlace && (!source.root.empty() || !source.rootTurn.empty() || source.travel != Vec3(0)))
        for (const float time : times) clip.root.push_back(rootAt(source, time));
    for (const auto& [name, keys] : source.curves) {
        clip.curves.push_back({name, {}});
        for (const float time : times) clip.curves.back().frames.push_back(interpolate(keys, time, Vec3(0)).x);
    }
    return repeated(clip, source.laps);
}

} // namespace toehold::bake::clips
