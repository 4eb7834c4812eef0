/*
 * Reads a JSON file of clips into keys sorted by time, with a set of tracks for each bone. Poses
 * are defined first, those of included files before the file's own, and clips are read after them,
 * so that each can build on what came before. Within a clip every key becomes a KeyPose, which
 * distribute splits into tracks for turn, move, scale and grip. The tracks are filled through
 * setKey, which keeps them in order and free of duplicates.
 */
#include "clips/clip_source.h"

#include "clips/key_reader.h"
#include "core/document.h"

namespace toehold::bake::clips {

constexpr auto enumNames(KeyEase) { return std::array{"smooth", "linear", "in", "out", "inOut", "back"}; }

namespace {

/// Adds a key in its place, instead of any at the same time.
template <class T> void setKey(std::vector<Key<T>>& keys, Key<T> key) {
    std::erase_if(keys, [&](const Key<T>& other) { return std::abs(other.time - key.time) < 1e-4f; });
    keys.insert(std::ranges::upper_bound(keys, key.time, {}, &Key<T>::time), std::move(key));
}

/// The key for the other foot, half a lap on.
Key<KeyPose> alternateOf(const Key<KeyPose>& key, const ClipSource& clip) {
    // Keeps the twin within 0 to 1: a key at 0.2 goes on to 0.7, one at 0.75 back to 0.25.
    const float shift = key.time < 0.5f ? 0.5f : -0.5f;
    Key<KeyPose> other{key.time + shift, key.value.mirrored(), key.ease};
    // A pin is fixed in the clip's space, so its twin must lie as far on as the character travels
    // in the time between: at 1.2 m/s and a length of 1 s, half a lap is 0.6 m.
    for (auto& [name, bone] : other.value.bones)
        if (bone.grip && bone.grip->space == Grip::Space::Clip)
            bone.grip->position += clip.travel * clip.length * shift;
    return other;
}

/// Deals the keyed poses out to the bones. Later ones win where they meet.
void distribute(std::vector<Key<KeyPose>> poses, ClipSource& clip) {
    // Every bone needs its entry before any pose is dealt out, because a whole pose also puts rest
    // keys on bones that only other keys name.
    for (const Key<KeyPose>& key : poses)
        for (const auto& [name, bone] : key.value.bones) clip.bones.try_emplace(name);
    // In reading order, not order of time. With alternation and keys at 0 and 0.5, the twin of the
    // second lands on 0 and replaces what the first set there, in the tracks that it fills.
    for (auto& [time, pose, ease] : poses) {
        for (auto& [name, keys] : clip.bones) {
            const KeyPose::Bone& bone = pose.bones[name];
            if (bone.turn || pose.isWhole) setKey(keys.turn, {time, bone.turn.value_or(Vec3(0)), ease});
            if (bone.move || pose.isWhole) setKey(keys.move, {time, bone.move.value_or(Vec3(0)), ease});
            if (bone.scale || pose.isWhole) setKey(keys.scale, {time, bone.scale.value_or(Vec3(1)), ease});
            // A grip has no rest value, so a whole pose without one adds no key here.
            if (bone.grip) setKey(keys.grip, {time, *bone.grip, ease});
        }
    }
}

float timeOf(const Source& source) {
    const float time = readAs<float>(source);
    if (time < 0 || time > 1) source.fail("times run from 0 to 1");
    return time;
}

void readKeys(const Source& list, const KeyReader& reader, ClipSource& clip) {
    static constexpr std::array<std::string_view, 4> notBones{"t", "ease", "root", "rootTurn"};
    std::vector<Key<KeyPose>> poses;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Source key = list[i];
        const float time = timeOf(key.member("t"));
        const KeyEase ease = key.has("ease") ? readAs<KeyEase>(key.member("ease")) : KeyEase::Smooth;
        if (key.has("root")) setKey(clip.root, {time, readAs<Vec3>(key.member("root")), ease});
        if (key.has("rootTurn")) setKey(clip.rootTurn, {time, Vec3(0, readAs<float>(key.member("rootTurn")), 0), ease});
        poses.push_back({time, reader.read(key, notBones), ease});
        if (clip.alternates) poses.push_back(alternateOf(poses.back(), clip));
    }
    distribute(std::move(poses), clip);
    // A root first keyed later than 0 starts from zero and moves there. Without this key it would
    // hold its first value from the start.
    for (auto* keys : {&clip.root, &clip.rootTurn})
        if (!keys->empty() && keys->front().time > 0) setKey(*keys, {});
}

/// One number, or a list of [time, value] joined by straight lines.
std::vector<Key<Vec3>> readCurve(const Source& source) {
    std::vector<Key<Vec3>> keys;
    for (const Vec2& point :
         source.isList() ? readAs<std::vector<Vec2>>(source) : std::vector{Vec2(0, source.number())})
        setKey(keys, {point.x, Vec3(point.y), KeyEase::Linear});
    return keys;
}

ClipSource readClip(const std::string& name, const Source& source, const KeyReader& reader,
                    const std::vector<ClipSource>& earlier) {
    ClipSource clip;
    Fields fields(source);
    if (const auto like = fields.take("like")) {
        const auto original = std::ranges::find(earlier, like->text(), &ClipSource::name);
        if (original == earlier.end()) like->fail("no such clip comes before this");
        // The copy brings keys, curves and events too: new keys replace only those at the same
        // time, a curve of the same name is replaced whole, and events are added to the old ones.
        clip = *original;
    }
    clip.name = name;
    fields("length", clip.length)("loop", clip.loops)("alternate", clip.alternates);
    fields("travel", clip.travel)("inPlace", clip.inPlace)("laps", clip.laps);
    clip.loops |= clip.alternates;
    if (clip.length <= 0 || clip.length > 60) source.fail("a clip lasts more than 0 and at most 60 seconds");
    if (clip.laps < 1 || (clip.laps > 1 && !clip.loops)) source.fail("only a loop can have several laps");
    // Must follow length, travel and alternate, which decide whether and where the mirrored keys
    // go.
    if (const auto keys = fields.take("keys")) readKeys(*keys, reader, clip);
    if (const auto curves = fields.take("curves"))
        curves->forEachMember(
            [&](const std::string& curve, const Source& keys) { clip.curves[curve] = readCurve(keys); });
    if (const auto events = fields.take("events"))
        events->forEachMember([&](const std::string& event, const Source& times) {
            for (std::size_t i = 0; i < (times.isList() ? times.size() : 1); ++i)
                clip.events.push_back({event, timeOf(times.isList() ? times[i] : times)});
        });
    fields.finish();
    return clip;
}

void definePoses(const Source& file, KeyReader& reader) {
    if (file.has("poses"))
        file.member("poses").forEachMember(
            [&](const std::string& name, const Source& pose) { reader.define(name, pose); });
}

} // namespace

ClipSetSource readClipSource(const std::filesystem::path& folder, const std::string& name) {
    const Document document = Document::load(folder / (name + ".json"));
    Fields file(document.root());
    std::string skeleton;
    std::vector<std::string> includes;
    file("skeleton", skeleton)("include", includes).take("poses");

    ClipSetSource set;
    if (!skeleton.empty()) set.skeleton = Skeleton::fromFile(folder.parent_path() / "skeletons" / (skeleton + ".json"));
    // The reader keeps a reference to set.skeleton, and as long as that has no bones it accepts
    // any name.
    KeyReader reader(set.skeleton);
    for (const std::string& included : includes)
        definePoses(Document::load(folder / "poses" / (included + ".json")).root(), reader);
    definePoses(document.root(), reader);
    if (const auto clips = file.take("clips"))
        clips->forEachMember([&](const std::string& clip, const Source& source) {
            set.clips.push_back(readClip(clip, source, reader, set.clips));
        });
    file.finish();

    // Props get their bones from the names that the clips use, each once. This has to wait until
    // the last clip is read, since with the first bone added the reader would refuse new names.
    for (const ClipSource& clip : set.clips)
        for (const auto& [object, keys] : clip.bones)
            if (set.skeleton.find(object) == Skeleton::none) set.skeleton.bones.push_back({.name = object});
    return set;
}

} // namespace toehold::bake::clips
