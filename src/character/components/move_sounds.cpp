#include "animation/animator.h"
#include "audio/audio_source.h"
#include "character/components/i_mover.h"
#include "scene/behaviour.h"

namespace toehold {

/// Gives a character's moves their sounds: one for each named message, such as a clip's event, and one for landing.
class MoveSounds final : public Behaviour {
public:
    Handle<AudioSource> source;
    std::map<std::string, Asset<AudioClip>> sounds; ///< by message
    Asset<AudioClip> landing;
    float shortestFlight = 0.25f; ///< seconds off the ground that make a landing

    void describe(Fields& f) override {
        f.required("source", source)("sounds", sounds)("landing", landing)("shortestFlight", shortestFlight);
    }

    void listen(Messages& m) override {
        cues_.reserve(sounds.size()); // the handlers point into it
        for (const auto& [message, clip] : sounds) {
            Cue& cue = cues_.emplace_back(Cue{source, clip});
            m.on(message, &cue, &Cue::playEvent).on(message, &cue, &Cue::play);
        }
    }

private:
    struct Cue {
        Handle<AudioSource> source;
        Asset<AudioClip> clip;

        void play() { source->playOneShot(clip); }
        void playEvent(const AnimationEvent& event) {
            if (event.weight > 0.5f) play();
        }
    };

    void onWake() override { mover_ = get<Pellor::Components::IMover>(); }

    void onFrame() override {
        if (!mover_ || !mover_->IsGrounded()) flightTime_ += deltaTime();
        else if (std::exchange(flightTime_, 0.0f) >= shortestFlight && landing) source->playOneShot(landing);
    }

    std::vector<Cue> cues_;
    Handle<Pellor::Components::IMover> mover_;
    float flightTime_ = 0; ///< seconds
};

TOEHOLD_COMPONENT(MoveSounds);

} // namespace toehold
