#pragma once

#include "audio/playback.h"
#include "scene/component.h"

namespace toehold {

/// Plays clips from an object. Disabling it silences it.
class AudioSource final : public Component {
public:
    Asset<AudioClip> clip;
    float volume = 1;       ///< 0 to 1; like `pitch`, it also acts on a `clip` that is already playing
    float pitch = 1;        ///< playback speed; 2 is an octave up
    float pitchSpread = 0;  ///< each play is detuned by up to this much, so that footsteps never sound alike
    float volumeSpread = 0; ///< and made up to this share quieter, as a source can't be louder than full
    bool loop = false;
    bool playOnEnable = false;
    bool spatial = false; ///< heard from where the object is, rather than from everywhere
    Falloff falloff;      ///< of a spatial source

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// Plays `clip` from `startTime` seconds in, in place of the last `play`.
    void play(float startTime = 0);
    /// Plays `shot` once, over whatever is sounding, at the volume and pitch that the source has now, spread as a
    /// `play`.
    void playOneShot(const Asset<AudioClip>& shot, float volumeScale = 1);
    /// Stops `clip` and all one-shots.
    void stop();

    bool isPlaying() const;
    /// Seconds into `clip`, or 0 when it isn't playing.
    float time() const;

private:
    friend class Mixer;

    /// Draws this play's detune and share of the volume, and hands it to the mixer.
    std::shared_ptr<Playback> start(Playback playback);
    /// Brings one of its playbacks up to date.
    void steer(Playback& playback) const;

    std::weak_ptr<Playback> current_;
};

} // namespace toehold
