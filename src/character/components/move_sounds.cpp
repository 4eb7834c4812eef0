#include "animation/animator.h"
#include "audio/audio_source.h"
#include "character/components/i_mover.h"
#include "physics/rigid_body.h"
#include "scene/behaviour.h"

namespace toehold {

/// Gives a character's moves their sounds: for named messages, such as a clip's events, for the start of
/// animator states, for a long fall and for landing.
class MoveSounds final : public Behaviour {
public:
    Handle<AudioSource> source;
    std::map<std::string, Asset<AudioClip>> sounds; ///< by message
    std::map<std::string, Asset<AudioClip>, std::less<>> states;
    Handle<AudioSource> rush; ///< a loop that swells with the speed of a fall
    Vec2 rushSpeeds{11, 36};  ///< metres a second at which it is first heard, and at its loudest
    Asset<AudioClip> landing;
    float shortestFlight = 0.25f; ///< seconds off the ground that make a landing

    void describe(Fields& f) override {
        f.required("source", source)("sounds", sounds)("landing", landing)("shortestFlight", shortestFlight);
        f("states", states)("rush", rush)("rushSpeeds", rushSpeeds);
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

    void onWake() override {
        mover_ = get<Pellor::Components::IMover>();
        animator_ = get<Animator>();
        body_ = get<RigidBody>();
    }

    void onFrame() override {
        if (!mover_ || !mover_->IsGrounded()) flightTime_ += deltaTime();
        else if (std::exchange(flightTime_, 0.0f) >= shortestFlight && landing) source->playOneShot(landing);
        if (rush) followFall();
    }

    void onLateFrame() override {
        if (!animator_ || animator_->targetState().name == state_) return;
        state_ = animator_->targetState().name;
        if (const auto sound = states.find(state_); sound != states.end()) source->playOneShot(sound->second);
    }

    void followFall() {
        constexpr float fadeTime = 0.15f; // seconds
        const float fallSpeed = body_ && deltaTime() > 0 ? -body_->velocity.y : 0;
        const float wanted = fractionBetween(rushSpeeds.x, rushSpeeds.y, fallSpeed);
        rush->volume = moveTowards(rush->volume, wanted, world().clock().realDelta / fadeTime);
        if (rush->isPlaying() != (rush->volume > 0)) rush->volume > 0 ? rush->play() : rush->stop();
    }

    std::vector<Cue> cues_;
    Handle<Pellor::Components::IMover> mover_;
    Handle<Animator> animator_;
    Handle<RigidBody> body_;
    std::string state_;
    float flightTime_ = 0; ///< seconds
};

TOEHOLD_COMPONENT(MoveSounds);

} // namespace toehold
