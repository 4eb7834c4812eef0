/*
 * Plans a job for each take of the sounds described in JSON, which mixes it and writes it as a
 * 16-bit WAV file. `planSounds` reads the descriptions at once, so a malformed one fails during
 * planning, while a sound that cannot be mixed fails only when its job runs.
 */
#include "sounds/sound_baker.h"

#include "audio/audio_clip.h"
#include "core/document.h"
#include "sounds/sound.h"

#include <sndfile.hh>

namespace toehold::bake {
namespace {

void writeWav(const Path& path, const std::vector<Samples>& channels) {
    Samples interleaved;
    for (std::size_t i = 0; i < channels[0].size(); ++i)
        for (const Samples& channel : channels) interleaved.push_back(channel[i]);
    SndfileHandle file(path.string(), SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_PCM_16, int(channels.size()), sampleRate);
    if (file.write(interleaved.data(), std::ssize(interleaved)) != std::ssize(interleaved))
        throw std::runtime_error(path.string() + ": " + file.strError());
}

const bool registered = registerBaker({Stage::Sources, planSounds});

} // namespace

void planSounds(Plan& plan) {
    // Shared because the jobs hold on to it after this function's own pointer is gone; they copy
    // the pointer, not the instruments.
    const auto instruments = std::make_shared<Instruments>();
    readDocument(plan.source("sounds/instruments.json"), *instruments);
    std::vector<std::string> taken;
    for (const std::string& file : plan.names("sounds")) {
        if (file == "instruments") continue;
        const Document document = Document::load(plan.source("sounds/" + file + ".json"));
        document.root().forEachMember([&](const std::string& name, const Source& source) {
            if (std::ranges::count(taken, name)) source.fail("another file has a sound of this name");
            // Otherwise a sound called "step_1" could claim the same file as the first take of
            // "step".
            if (AudioClip::isTakeName(name))
                source.fail("a name that ends in _ and a number is kept for the takes of a sound");
            taken.push_back(name);
            const auto sound = readAs<Sound>(source);
            const int takes = sound.takes.count;
            for (int take = 1; take <= takes; ++take) {
                const Path output = takes == 1 ? AudioClip::fileOf(name) : AudioClip::fileOf(name, take);
                plan.add({{output},
                          {"assets/sounds/" + file + ".json", "assets/sounds/instruments.json", "tools/bake/sounds"},
                          [=, place = source.place()] {
                              // Only complaints about the sound itself gain its place in the
                              // source; a failed write is a `std::runtime_error` and passes
                              // through unchanged.
                              try {
                                  writeWav(assetPath(output), mixDown(sound, *instruments, take));
                              } catch (const std::invalid_argument& error) {
                                  throw ContentError(place, error.what());
                              }
                          }});
            }
        });
    }
}

} // namespace toehold::bake
