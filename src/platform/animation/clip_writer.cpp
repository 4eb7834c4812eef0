/*
 * Writes clips to a glTF file in the layout that ClipSet::load reads. The skeleton and a separate
 * node for root motion are added first, so that channels can refer to their nodes by index. Each
 * clip then becomes an animation, with its loop flag, events and curves in the extras. addTrack()
 * appends to the document's last animation, so all of a clip's tracks must be written before the
 * next animation is begun.
 */
#include "animation/clip.h"
#include "animation/clip_file.h"
#include "animation/gltf.h"

#include <algorithm>
#include <map>

namespace toehold {
namespace {

constexpr int floats = TINYGLTF_COMPONENT_TYPE_FLOAT;

tinygltf::Value valueOf(const std::map<std::string, std::vector<float>>& lists) {
    tinygltf::Value::Object object;
    for (const auto& [name, numbers] : lists) {
        tinygltf::Value::Array array;
        for (const double number : numbers) array.emplace_back(number);
        object[name] = tinygltf::Value(array);
    }
    return tinygltf::Value(object);
}

tinygltf::Value extrasOf(const Clip& clip) {
    std::map<std::string, std::vector<float>> events;
    // Events that share a name are gathered into one list: "step" at 0.2 and at 0.7 becomes
    // "step": [0.2, 0.7].
    for (const Clip::Event& event : clip.events) events[event.name].push_back(event.time);
    std::map<std::string, std::vector<float>> curves;
    for (const Clip::Curve& curve : clip.curves) curves[curve.name] = curve.frames;
    return tinygltf::Value(tinygltf::Value::Object{{clipFile::loops, tinygltf::Value(clip.loops)},
                                                   {clipFile::events, valueOf(events)},
                                                   {clipFile::curves, valueOf(curves)}});
}

void addTrack(GltfWriter& file, int node, const Vec3& rest, const std::vector<BonePose>& frames, float length) {
    std::vector<float> times;
    std::vector<Vec4> rotations;
    std::vector<Vec3> translations;
    std::vector<Vec3> scales;
    for (const BonePose& frame : frames) {
        // times.size() is still this frame's index here. Three frames of a 2-second clip get the
        // times 0, 1 and 2; a single frame would divide by zero.
        times.push_back(length * static_cast<float>(times.size()) / static_cast<float>(frames.size() - 1));
        const Quat rotation = glm::normalize(mirrored(frame.rotation));
        rotations.emplace_back(rotation.x, rotation.y, rotation.z, rotation.w);
        // The frame holds a departure from rest, while a glTF channel replaces the node's whole
        // translation, so the rest is added back.
        translations.push_back(mirrored(rest + frame.offset));
        scales.push_back(frame.scale);
    }
    const int input = file.add(times, TINYGLTF_TYPE_SCALAR, floats);
    // glTF demands the bounds of a key time accessor. They must be set before the outputs are
    // added, while back() is still the times' accessor.
    file.document().accessors.back().minValues = {times.front()};
    file.document().accessors.back().maxValues = {times.back()};

    tinygltf::Animation& animation = file.document().animations.back();
    const auto addChannel = [&](const char* path, int output) {
        tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
        // The index of the sampler that is appended below. Each channel has its own, but all of a
        // track's samplers share one list of times.
        channel.sampler = static_cast<int>(animation.samplers.size());
        channel.target_node = node;
        channel.target_path = path;
        animation.samplers.emplace_back().input = input;
        animation.samplers.back().output = output;
    };
    // Written even if nothing turns, so that every track has a channel; offsets and scales are
    // left out when they stay at 0 and 1 throughout.
    addChannel("rotation", file.add(rotations, TINYGLTF_TYPE_VEC4, floats));
    if (std::ranges::any_of(frames, [](const BonePose& frame) { return frame.offset != Vec3(0); }))
        addChannel("translation", file.add(translations, TINYGLTF_TYPE_VEC3, floats));
    if (std::ranges::any_of(frames, [](const BonePose& frame) { return frame.scale != Vec3(1); }))
        addChannel("scale", file.add(scales, TINYGLTF_TYPE_VEC3, floats));
}

} // namespace

void writeClips(const std::vector<Clip>& clips, const Skeleton& skeleton, const std::filesystem::path& path) {
    GltfWriter file;
    file.addSkeleton(skeleton);
    tinygltf::Node rootNode;
    rootNode.name = clipFile::rootNode;
    const int root = file.addNode(std::move(rootNode));

    for (const Clip& clip : clips) {
        tinygltf::Animation& animation = file.document().animations.emplace_back();
        animation.name = clip.name;
        animation.extras = extrasOf(clip);
        for (const Clip::Track& track : clip.tracks) {
            const int bone = skeleton.find(track.name);
            addTrack(file, bone, skeleton.offsetOf(bone), track.frames, clip.length);
        }
        // A clip that moves nothing still needs a channel to give it its length.
        std::vector<BonePose> rootFrames(clip.root.empty() && clip.tracks.empty() ? 2 : 0);
        for (const RigidPose& place : clip.root)
            rootFrames.push_back({.rotation = place.rotation, .offset = place.position});
        // For a clip that moves nothing, the two default frames become keys at 0 and at
        // clip.length. A clip with tracks but no root motion has no frames here and gets no root
        // channel.
        if (!rootFrames.empty()) addTrack(file, root, Vec3(0), rootFrames, clip.length);
    }
    file.save(path);
}

} // namespace toehold
