/*
 * Plans one job for each clip set outside the poses folder; the job reads the set's source, builds
 * its clips one by one and writes them to a single file.
 */
#include "clips/clip_baker.h"

#include "bake/baker.h"
#include "clips/clip_builder.h"
#include "core/assets.h"

namespace toehold::bake::clips {
namespace {

void planClips(Plan& plan) {
    for (const std::string& name : plan.names("clips")) {
        if (name.starts_with("poses/")) continue;
        const Path output = "clips/" + name + ".glb";
        // The shared poses, the skeletons and the code are inputs too, so a change to them bakes
        // every set again.
        plan.add({{output},
                  {"assets/clips/" + name + ".json", "assets/clips/poses", "assets/skeletons", "tools/bake/clips",
                   "src/platform/animation"},
                  [=, folder = plan.source("clips")] { bakeClipSet(folder, name, assetPath(output)); }});
    }
}

const bool registered = registerBaker({Stage::Sources, planClips});

} // namespace

void bakeClipSet(const Path& folder, const std::string& name, const Path& output) {
    const ClipSetSource source = readClipSource(folder, name);
    std::vector<Clip> clips;
    for (const ClipSource& clip : source.clips) clips.push_back(buildClip(clip, source.skeleton));
    writeClips(clips, source.skeleton, output);
}

} // namespace toehold::bake::clips
