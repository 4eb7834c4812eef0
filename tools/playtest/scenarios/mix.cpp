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
    struct Step {
        std::string name;
        std::size_t frame = 0; ///< the first that holds it
        float height = 0;      ///< of the listener, metres
        double power = 0;      ///< over its first moments, the bed beneath it included
        double bed = 0;        ///< the power of the bed alone, nearby
    };

    explicit MixMeter(Playtest& test)
        : test_(test), weighting_{bake::earWeighting(SoundOutput::loopbackRate),
                                  bake::earWeighting(SoundOutput::loopbackRate)} {
        test.check(output_.isOpen(), "a loopback sound output");
        test.beforeFrame.subscribe(this, [this] { listen(); });
    }

    float peak() const { return peak_; }

    /// Each footstep and landing, weighed against the frames around it in which nothing but the bed sounded.
    std::vector<Step> finish() {
        listen();
        // A step in the last moments is cut off by the end of the recording, and would weigh as silence.
        const auto window = std::size_t(std::ceil(stepWindow / test_.frameTime()));
        std::erase_if(steps_, [&](const Step& step) { return frames_.size() - step.frame < window; });
        const auto around = std::size_t(std::lround(bedSeconds / test_.frameTime()));
        for (Step& step : steps_) {
            const std::size_t first = step.frame > around ? step.frame - around : 0;
            const std::size_t last = std::min(frames_.size(), step.frame + around);
            double power = 0;
            std::size_t quiet = 0;
            for (std::size_t frame = first; frame < last; ++frame)
                if (frames_[frame].quiet) power += frames_[frame].power, ++quiet;
            step.bed = quiet ? power / double(quiet) : 0;
        }
        return steps_;
    }

private:
    static constexpr float bedSeconds = 4; ///< either side of a step, over which the bed beneath it is weighed

    struct Frame {
        double power = 0; ///< mean, summed over the channels
        bool quiet = true;
    };

    void listen() {
        const Object& player = Climber::object();
        Frame frame;
        for (const auto& playback : world().system<Mixer>().playbacks()) {
            if (playback->stopped || !isAudible(*playback)) continue;
            const bool players = playback->source && isBeneath(playback->source->object(), player);
            frame.quiet &= playback->loop && !playback->spatial && !players;
            const std::string& name = playback->clip->name;
            if (players && (name == "footstep" || name == "landing" || name == "hard_landing") &&
                heard_.insert(playback).second)
                steps_.push_back({name, frames_.size(), AudioListener::current()->object().position().y});
        }
        output_.update();
        const std::vector<float> samples =
            output_.record(int(std::lround(SoundOutput::loopbackRate * test_.frameTime())));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak_ = std::max(peak_, std::abs(samples[i]));
            const double weighted = weighting_[i % 2][1](weighting_[i % 2][0](samples[i]));
            frame.power += weighted * weighted;
        }
        frame.power /= double(samples.size() / 2);
        frames_.push_back(frame);

        const auto window = std::size_t(std::ceil(stepWindow / test_.frameTime()));
        for (Step& step : steps_)
            if (frames_.size() - step.frame <= window) step.power += frame.power / double(window);
    }

    Playtest& test_;
    SoundOutput output_{SoundOutput::Destination::Loopback};
    std::array<std::array<bake::Biquad, 2>, 2> weighting_; ///< for the left and the right
    std::set<std::shared_ptr<Playback>> heard_;            ///< held, so that no new one can take a finished one's place
    std::vector<Frame> frames_;
    std::vector<Step> steps_;
    float peak_ = 0;
};

double decibels(double power) { return 10 * std::log10(power); }

/// Climbs the course that the arguments name, and holds each footstep and landing over the ambience where it fell.
void play(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    test.check(!arguments.empty(), "the name of a course");
    test.launch({.scene = arguments[0]});
    Autopilot pilot(test);
    beginRun(pilot);
    MixMeter meter(test);
    pilot.follow(findRoute());
    const std::vector<MixMeter::Step> steps = meter.finish();

    std::map<std::string, std::vector<const MixMeter::Step*>> byName;
    for (const MixMeter::Step& step : steps)
        if (step.bed > 0) byName[step.name].push_back(&step);
    test.check(byName["footstep"].size() >= 100 && byName["landing"].size() >= 10,
               "footsteps and landings to be heard");
    const auto over = [](const MixMeter::Step* step) {
        return decibels(std::max(step->power - step->bed, 1e-12)) - decibels(step->bed);
    };
    for (auto& [name, heard] : byName) {
        std::ranges::sort(heard, {}, over);
        const MixMeter::Step& least = *heard.front();
        log::info("{} {}s, {:.1f} to {:.1f} dB over the ambience, {:.1f} dB at the median; the least at {:.0f} m, over "
                  "{:.1f} LUFS",
                  heard.size(), name, over(&least), over(heard.back()), over(heard[heard.size() / 2]), least.height,
                  decibels(least.bed) - 0.691);
        test.check(over(&least) >= leastOverAmbience,
                   fmt::format("every {} {} dB over the ambience, not {:.1f}", name, leastOverAmbience, over(&least)));
    }
    log::info("the peak at {:.1f} dB", 20 * std::log10(meter.peak()));
    test.check(meter.peak() < 1, "the mix never to reach full scale");
}

const bool registered = registerScenario({"course-mix", "climbs the course named, and weighs its mix", play});

} // namespace
} // namespace toehold::playtest
