/*
 * Runs the measurements of every group of moves and can hold them against a steadier run. With
 * "steady", the same measurements are played twice, first silently into a reference and then with
 * printing, and the two sets are matched by name. The span functions turn recorded tracks into
 * durations for those measurements, and give NaN where a track does not hold the whole span, which
 * the comparison counts as a stray.
 */
#include "feel.h"

#include "playtest/scenario.h"

namespace toehold::playtest {

void Figures::add(std::string name, float value, std::string_view unit) {
    if (printing) fmt::print("{} {:.3f} {}\n", name, value, unit);
    // Flushed at once, so that figures already measured are not lost if the run dies later.
    std::fflush(stdout);
    all_.push_back({std::move(name), value, unit});
}

bool steerFacing(Autopilot& pilot, const Vec3& direction, const Vec3& facing, const std::function<bool()>& done,
                 float seconds) {
    // The condition is tested before the time, so one that holds just as time runs out still
    // succeeds, and one that holds at the start steers no frame.
    for (float waited = 0; !done(); waited += pilot.test().lastFrameTime()) {
        if (waited >= seconds) return false;
        pilot.steer(direction, facing);
    }
    return true;
}

float spanOf(const Track& track, size_t first, size_t end, float mark) {
    if (first >= end || end > track.size()) return std::numeric_limits<float>::quiet_NaN();
    const std::vector<Sample>& samples = track.samples();
    const Sample& begun = samples[first];
    const Sample& last = samples[end - 1];
    double ended = last.time;
    // The frame that first showed the clip past its mark is the last one that the move should hold.
    if (end - 1 > first && last.clipShare >= mark) {
        // With a mark of 0.8, shares of 0.76 at 1.00 s and 0.86 at 1.10 s put the end at 1.04 s.
        // If the earlier frame was already past the mark, the move held on and the last frame's
        // time stands.
        const Sample& before = samples[end - 2];
        if (before.clipShare < mark && before.clipShare < last.clipShare)
            ended -= (last.time - before.time) * (last.clipShare - mark) / (last.clipShare - before.clipShare);
    }
    // A clip already 0.02 s in when first seen at 0.50 s began at 0.48 s.
    return static_cast<float>(ended - (begun.time - begun.clipTime));
}

float spellOf(const Track& track, std::string_view ability, float mark) {
    const auto doing = [&](const Sample& sample) { return sample.ability == ability; };
    const size_t start = track.find(doing);
    const size_t end = track.find(std::not_fn(doing), start);
    // A spell still going when the track stops has no known end, so it gets no figure.
    if (end >= track.size()) return std::numeric_limits<float>::quiet_NaN();
    return spanOf(track, start, end, mark);
}

namespace {

/// How far a figure may stray from its value at 60 frames a second.
float allowance(const Figure& steady) {
    const float least = steady.unit == "deg" ? 1 : steady.unit == "s" ? 0.05f : 0.01f;
    // For seconds, a value of 2 may stray by 0.06, but a value of 1 by 0.05, as 3% would be less
    // than the floor.
    return std::max(0.03f * std::abs(steady.value), least);
}

void measure(Playtest& test, Figures& figures) {
    test.launch({.scene = "ClimbingGym"});
    test.waitFor("the controls", [&] { return test.isShown("Gameplay"); });
    Autopilot pilot(test);
    pilot.mostRetries = 0;
    measureLook(pilot, figures);
    measureOnFoot(pilot, figures);
    measureLedges(pilot, figures);
    measureObstacles(pilot, figures);
    // Comes last because it launches the gym again and makes a pilot of its own.
    measureCamera(test, figures);
}

/// With "steady" it plays first at 60 frames a second with no stalls, and fails if a figure strays from that run's.
void play(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    const bool steady = std::ranges::find(arguments, "steady") != arguments.end();
    Figures reference;
    if (steady) {
        Options calm = test.options();
        calm.fps = 60;
        calm.hitches = false;
        calm.shots.clear();
        calm.dataFolder.clear();
        Playtest first(calm);
        measure(first, reference);
    }

    Figures figures;
    figures.printing = true;
    measure(test, figures);
    if (!steady) return;

    std::string strays;
    for (const Figure& figure : figures.all()) {
        const auto at60 = std::ranges::find(reference.all(), figure.name, &Figure::name);
        test.check(at60 != reference.all().end(), "the same figures as at 60 frames a second");
        // Negated rather than written with >, so that a NaN on either side counts as a stray.
        if (!(std::abs(figure.value - at60->value) <= allowance(*at60)))
            strays +=
                fmt::format("\n  {} is {:.3f} {}, not {:.3f}", figure.name, figure.value, figure.unit, at60->value);
    }
    test.check(strays.empty(), "every figure as it is at 60 frames a second, but" + strays);
}

const bool registered =
    registerScenario({"feel", "[steady]: measures every move through the controls, and prints the figures", play});

} // namespace
} // namespace toehold::playtest
