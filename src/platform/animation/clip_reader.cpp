/*
 * Turns each animation of a glTF file into a Clip. Channels are first grouped by the node they
 * move, while the latest key sets the clip's length; only then can every node be resampled to the
 * same number of evenly spaced frames. Those frames hold departures from the node's rest, and go
 * to the clip's root for the root motion node or to a track for any other. The loop flag, events
 * and curves come from the animation's extras.
 */
#include "animation/clip.h"
#include "animation/clip_file.h"
#include "animation/gltf.h"
#include "core/assets.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace toehold {
namespace {

constexpr float longestClip = 600; ///< seconds

// glTF stores x, y, z, w, but the constructor takes w first. Mixing two keys shortens a
// quaternion, hence the normalizing.
Quat quatOf(const Vec4& xyzw) { return glm::normalize(Quat(xyzw.w, xyzw.x, xyzw.y, xyzw.z)); }

Vec3 scaleOf(const Mat4& m) { return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))}; }

// Dividing each axis by its length takes out the scale, since quat_cast expects a pure rotation.
Quat rotationOf(const Mat4& m) {
    return glm::quat_cast(
        glm::mat3(glm::normalize(Vec3(m[0])), glm::normalize(Vec3(m[1])), glm::normalize(Vec3(m[2]))));
}

/// One property of one node over time.
struct Channel {
    std::string path;
    std::vector<float> times;
    // A rotation as x, y, z, w; a translation or a scale in the first three components.
    std::vector<Vec4> values;

    Vec4 at(float time) const {
        // The first key later than `time`. Outside the keys the nearest one holds; between them
        // times[next - 1] <= time < times[next], so the division below never meets a zero span,
        // even if two keys share a time.
        const std::size_t next = std::ranges::upper_bound(times, time) - times.begin();
        if (next == 0 || next == times.size()) return next == 0 ? values.front() : values.back();
        // q and -q are the same rotation; flipping the sign when the dot product is negative makes
        // the mix take the short way round.
        const bool farSide = path == "rotation" && glm::dot(values[next - 1], values[next]) < 0;
        return glm::mix(values[next - 1], farSide ? -values[next] : values[next],
                        (time - times[next - 1]) / (times[next] - times[next - 1]));
    }
};

/// Resamples a node's channels as departures from its rest, along the model's axes.
std::vector<BonePose> framesOf(const GltfReader& file, int node, const std::vector<Channel>& channels, float length) {
    const Mat4 rest = file.localMatrix(node);
    const Mat4 parent = file.worldMatrix(file.parentOf(node));
    const Quat parentAxes = rotationOf(parent);
    // Undoes the rest rotation in the model's axes: a key equal to the rest gives parentAxes *
    // rest * fromRest, which is no rotation.
    const Quat fromRest = glm::conjugate(parentAxes * rotationOf(rest));

    // One second becomes 60 steps and thus 61 frames. At least one step is kept, because the loop
    // divides by frames.size() - 1.
    std::vector<BonePose> frames(std::max(1l, std::lround(length * clipFile::framesPerSecond)) + 1);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const Channel& channel : channels) {
            const Vec4 value = channel.at(length * static_cast<float>(i) / static_cast<float>(frames.size() - 1));
            if (channel.path == "rotation") frames[i].rotation = mirrored(parentAxes * quatOf(value) * fromRest);
            else if (channel.path == "translation")
                frames[i].offset = mirrored(glm::mat3(parent) * Vec3(value - rest[3]));
            else if (channel.path == "scale") frames[i].scale = Vec3(value) / scaleOf(rest);
        }
    }
    return frames;
}

std::vector<float> numbersOf(const tinygltf::Value& list) {
    std::vector<float> numbers;
    for (int i = 0; i < static_cast<int>(list.ArrayLen()); ++i)
        numbers.push_back(static_cast<float>(list.Get(i).GetNumberAsDouble()));
    return numbers;
}

void readExtras(const tinygltf::Value& extras, Clip& clip) {
    if (!extras.IsObject()) return;
    clip.loops = extras.Get(clipFile::loops).Get<bool>();
    const tinygltf::Value& events = extras.Get(clipFile::events);
    for (const std::string& name : events.Keys())
        for (const float time : numbersOf(events.Get(name))) clip.events.push_back({name, time});
    const tinygltf::Value& curves = extras.Get(clipFile::curves);
    // Empty lists are dropped, as sampling a curve needs at least one frame.
    for (const std::string& name : curves.Keys())
        if (curves.Get(name).ArrayLen() > 0) clip.curves.push_back({name, numbersOf(curves.Get(name))});
}

Clip readClip(const GltfReader& file, const tinygltf::Animation& animation) {
    Clip clip;
    clip.name = animation.name;
    clip.length = 0;
    std::map<int, std::vector<Channel>> channelsOfNode;
    for (const tinygltf::AnimationChannel& source : animation.channels) {
        const auto& sampler = file.entry(animation.samplers, source.sampler, "sampler");
        Channel channel{source.target_path, file.numbers(sampler.input), file.vectors(sampler.output)};
        // Cubic splines store three values per key, so the comparison of sizes turns them away;
        // at() relies on the sorted times.
        if (channel.times.size() != channel.values.size() || !std::ranges::is_sorted(channel.times))
            file.fail("clip '" + clip.name + "' needs linear keys in order of time");
        clip.length = std::max(clip.length, channel.times.back());
        channelsOfNode[source.target_node].push_back(std::move(channel));
    }
    // A lone key at time 0 leaves no length to spread frames over. The upper limit caps each node
    // at 600 * 60 + 1 frames.
    if (clip.length <= 0 || clip.length > longestClip) file.fail("clip '" + clip.name + "' has no usable length");

    for (const auto& [node, channels] : channelsOfNode) {
        const std::string& name = file.entry(file.document().nodes, node, "node").name;
        std::vector<BonePose> frames = framesOf(file, node, channels, clip.length);
        if (name != clipFile::rootNode) clip.tracks.push_back({name, std::move(frames)});
        else
            for (const BonePose& frame : frames) clip.root.push_back({frame.offset, frame.rotation});
    }
    readExtras(animation.extras, clip);
    return clip;
}

} // namespace

ClipSet ClipSet::load(const std::string& name) {
    const std::filesystem::path path = assetPath("clips/" + name + ".glb");
    const GltfReader file(path);
    ClipSet set;
    for (const tinygltf::Animation& animation : file.document().animations)
        set.clips.push_back(readClip(file, animation));
    return set;
}

} // namespace toehold
