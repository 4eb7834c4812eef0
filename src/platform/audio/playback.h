#pragma once

#include "audio/audio_clip.h"
#include "core/assets.h"
#include "core/handle.h"
#include "core/math.h"

namespace toehold {

class AudioSource;

/// How a sound with a place in the world fades with distance.
struct Falloff {
    float near = 6; ///< metres within which it has its full volume
    float far = 60; ///< metres beyond which it is silent

    float gainAt(float distance) const;
};

/// One clip as it is being played: plain data, which the sound output follows.
struct Playback {
    Asset<AudioClip> clip;
    int take = 0; ///< of `clip`; the mixer draws it
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    Vec3 position{0};
    Falloff falloff{};

    float startTime = 0;  ///< seconds into the clip
    float time = 0;       ///< likewise
    bool heard = false;   ///< the sound output has taken it up
    bool stopped = false; ///< cut off, as opposed to having run to its end

    Handle<AudioSource> source{}; ///< keeps the settings up to date; null for a sound at a fixed point
    float detune = 0;             ///< added to the source's pitch
    float share = 1;              ///< of the source's volume
    bool oneShot = false;         ///< keeps the volume and pitch that it started with

    const AudioClip::Take& sound() const { return clip->takes[std::size_t(take)]; }
};

} // namespace toehold
