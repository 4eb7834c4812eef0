#pragma once

#include "audio/audio_source.h"

#include <span>

namespace toehold::Pellor::Components {

/// A character's two channels. A new clip cuts off the one that its channel is playing; from a list, one is drawn.
class CharacterAudioPlayer final : public Component {
public:
    Handle<AudioSource> voiceSource;
    Handle<AudioSource> effectsSource;

    void describe(Fields& f) override { f("voiceSource", voiceSource)("effectsSource", effectsSource); }

    void PlayVoice(const Asset<AudioClip>& clip) { playOn(voiceSource, {&clip, 1}); }
    void PlayVoice(std::span<const Asset<AudioClip>> clips) { playOn(voiceSource, clips); }
    void PlayEffect(const Asset<AudioClip>& clip) { playOn(effectsSource, {&clip, 1}); }
    void PlayEffect(std::span<const Asset<AudioClip>> clips) { playOn(effectsSource, clips); }

private:
    static void playOn(AudioSource* source, std::span<const Asset<AudioClip>> clips);
};

} // namespace toehold::Pellor::Components
