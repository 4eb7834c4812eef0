#pragma once

#include "audio/audio_source.h"

namespace toehold {
struct AnimationEvent;
}

namespace toehold::Pellor::Components {

/// Sounds the "Footstep" events of the clip that leads the blend.
class SimpleFootstep final : public Component {
public:
    Handle<AudioSource> footstepAudioSource;

    void describe(Fields& f) override { f.required("footstepAudioSource", footstepAudioSource); }
    void listen(Messages& m) override;

    void AssignFootstepClip(const Asset<AudioClip>& clip) { footstepAudioSource->clip = clip; }
    void Footstep(const AnimationEvent& evt);
};

} // namespace toehold::Pellor::Components
