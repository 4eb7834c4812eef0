/*
 * Turns a source's settings into playbacks that the mixer owns and advances. The random spread is
 * drawn once at the start, while steer copies the present settings both then and in each
 * presentation phase, so changes reach a clip that is already playing.
 */
#include "audio/audio_source.h"

#include "audio/mixer.h"
#include "core/fields.h"
#include "scene/component_registry.h"
#include "scene/world.h"

namespace toehold {

TOEHOLD_COMPONENT(AudioSource);

void AudioSource::describe(Fields& f) {
    f("clip", clip)("volume", volume)("pitch", pitch)("pitchSpread", pitchSpread)("volumeSpread", volumeSpread);
    f("loop", loop);
    f("playOnEnable", playOnEnable)("spatial", spatial)("near", falloff.near)("far", falloff.far);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play(float startTime) {
    // Only marks the last play; the mixer removes it in its next input phase. One-shots play on.
    if (const auto last = current_.lock()) last->stopped = true;
    // Held weakly, so it expires when the mixer lets go, and is empty if nothing could start.
    current_ = start({.clip = clip, .startTime = startTime});
}

void AudioSource::playOneShot(const Asset<AudioClip>& shot, float volumeScale) {
    start({.clip = shot, .volume = volumeScale, .oneShot = true});
}

void AudioSource::stop() { world().system<Mixer>().stopAllOf(*this); }

bool AudioSource::isPlaying() const {
    const auto playback = current_.lock();
    return playback && !playback->stopped && playback->time < playback->sound().length;
}

float AudioSource::time() const { return isPlaying() ? current_.lock()->time : 0; }

std::shared_ptr<Playback> AudioSource::start(Playback playback) {
    if (!enabled() || !object().isActive()) return nullptr;
    Mixer& mixer = world().system<Mixer>();
    playback.source = this;
    playback.detune = pitchSpread * mixer.randomSpread();
    // With a volumeSpread of 0.2, a draw of 0.5 gives a share of 0.9.
    playback.share = 1 - volumeSpread * mixer.randomShare();
    if (playback.oneShot) {
        // Fixed here for good, as steer leaves a one-shot's volume and pitch alone. The volume
        // already holds the caller's scale, so it is multiplied and not replaced.
        playback.volume *= volume * playback.share;
        playback.pitch = pitch + playback.detune;
    }
    steer(playback);
    return mixer.start(std::move(playback));
}

void AudioSource::steer(Playback& playback) const {
    playback.spatial = spatial;
    playback.position = object().position();
    playback.falloff = falloff;
    if (playback.oneShot) return;
    playback.volume = volume * playback.share;
    playback.pitch = pitch + playback.detune;
    playback.loop = loop;
}

} // namespace toehold
