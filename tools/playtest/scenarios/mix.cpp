#include "audio/audio_listener.h"
#include "audio/audio_source.h"
#include "audio/mixer.h"
#include "core/log.h"
#include "device/sound_output.h"
#include "playtest/course_run.h"
#include "playtest/scenario.h"
#include "sounds/loudness.h"

#include <map>
#include <set>

namespace toehold::playtest {
namespace {

constexpr float stepWindow = 0.1f;     ///< seconds of a footstep or a landing that are weighed
constexpr float leastOverAmbience = 6; ///< dB

bool isBeneath(const Object& object, const Object& ancestor) {
    for (const Object* at = &object; at; at = at->parent().get())
        if (at == &ancestor) return true;
    return false;
}

/// Louder than -60 dB at the listener.
bool isAudible(const Playback& playback) {
    const AudioListener* ears = AudioListener::current();
    const float distance = ears ? length(playback.position - ears->object().position()) : 0;
    return playback.volume * (playback.spatial ? playback.falloff.gainAt(distance) : 1) > 1e-3f;
}

/// Listens to everything that the game plays, as the ear weighs it, and tells the player's own steps from the bed
/// of sound that the course lays under them.
class MixMeter : public Tracked {
public:
    explicit MixMeter(Playtest& test)
        : test_(test), weighting_{bake::earWeighting(SoundOutput::loopbackRate),
                                  bake::earWeighting(SoundOutput::loopbackRate)} {
        test.check(output_.isOpen(), "a loopback sound output");
        test.beforeFrame.subscribe(this, [this] { listen(); });
    }

    /// The power of the bed alone, over every frame in which nothing else sounded.
    double ambience() const { return quietFrames_ ? quietPower_ / double(quietFrames_) : 0; }
    /// The power of each footstep and landing over its first moments, the bed beneath it included, by the clip's name.
    const std::vector<std::pair<std::string, double>>& steps() const { return stepPowers_; }
    float peak() const { return peak_; }

    void finish() {
        listen();
        closeSteps(true);
    }

private:
    struct OpenStep {
        std::string name;
        std::size_t frames = 0; ///< of the window, heard so far
        double power = 0;
    };

    void listen() {
        const Object& player = Climber::object();
        bool quiet = true;
        for (const auto& playback : world().system<Mixer>().playbacks()) {
            if (playback->stopped || !isAudible(*playback)) continue;
            const bool players = playback->source && isBeneath(playback->source->object(), player);
            const bool bed = playback->loop && !playback->spatial && !players;
            quiet &= bed;
            const std::string& name = playback->clip->name;
            if (players && (name == "footstep" || name == "landing" || name == "hard_landing") &&
                heard_.insert(playback).second)
                open_.push_back({name});
        }
        output_.update();
        const int frames = int(std::lround(SoundOutput::loopbackRate * test_.frameTime()));
        const std::vector<float> samples = output_.record(frames);
        double power = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak_ = std::max(peak_, std::abs(samples[i]));
            const double weighted = weighting_[i % 2][1](weighting_[i % 2][0](samples[i]));
            power += weighted * weighted;
        }
        if (quiet) quietPower_ += power, quietFrames_ += std::size_t(frames);
        for (OpenStep& step : open_) step.power += power, step.frames += std::size_t(frames);
        closeSteps(false);
    }

    void closeSteps(bool all) {
        const auto window = std::size_t(stepWindow * SoundOutput::loopbackRate);
        std::erase_if(open_, [&](const OpenStep& step) {
            if (!all && step.frames < window) return false;
            stepPowers_.emplace_back(step.name, step.power / double(step.frames));
            return true;
        });
    }

    Playtest& test_;
    SoundOutput output_{SoundOutput::Destination::Loopback};
    std::array<std::array<bake::Biquad, 2>, 2> weighting_; ///< for the left and the right
    std::set<std::shared_ptr<Playback>> heard_;            ///< held, so that no new one can take a finished one's place
    std::vector<OpenStep> open_;
    std::vector<std::pair<std::string, double>> stepPowers_;
    double quietPower_ = 0;
    std::size_t quietFrames_ = 0;
    float peak_ = 0;
};

double decibels(double power) { return 10 * std::log10(power); }

/// Plays the course that the arguments name for 45 seconds from its start.
void play(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    test.check(!arguments.empty(), "the name of a course");
    test.launch({.scene = arguments[0]});
    Autopilot pilot(test);
    beginRun(pilot);
    MixMeter meter(test);
    const float start = world().clock().realTime;
    pilot.follow(findRoute(), [&] { return world().clock().realTime - start > 45; });
    meter.finish();

    const double ambience = meter.ambience();
    test.check(ambience > 0, "some ambience, and moments with nothing else");
    std::map<std::string, std::vector<double>> over; // dB, by the clip
    for (const auto& [name, power] : meter.steps())
        over[name].push_back(decibels(std::max(power - ambience, 1e-12)) - decibels(ambience));
    test.check(over["footstep"].size() >= 20 && !over["landing"].empty(), "footsteps and landings to be heard");
    log::info("the ambience at {:.1f} LUFS, and the peak at {:.1f} dB", decibels(ambience) - 0.691,
              20 * std::log10(meter.peak()));
    for (auto& [name, decibels] : over) {
        std::ranges::sort(decibels);
        log::info("{} {}s, {:.1f} to {:.1f} dB over the ambience, {:.1f} dB at the median", decibels.size(), name,
                  decibels.front(), decibels.back(), decibels[decibels.size() / 2]);
        test.check(decibels.front() >= leastOverAmbience, fmt::format("every {} {} dB over the ambience, not {:.1f}",
                                                                      name, leastOverAmbience, decibels.front()));
    }
    test.check(meter.peak() < 1, "the mix never to reach full scale");
}

const bool registered =
    registerScenario({"course-mix", "hears the first stretch of the course named, and weighs its mix", play});

} // namespace
} // namespace toehold::playtest
