#include "character/puzzle/i_draggable.h"
#include "feel.h"

namespace toehold::playtest {
namespace {

/// Degrees that the glide onto a handle leaves to be made up in one go at its end. Each frame of the glide turns some
/// way; whatever its last frame turns beyond the pace of the one before was a jump.
float glideJump(Playtest& test, const Track& track, const Object& handle) {
    const std::vector<Sample>& samples = track.samples();
    const float facing = yawOf(handle.rotation());
    const auto error = [&](size_t i) { return std::abs(angleDifference(samples[i].heading, facing)); };
    const size_t start = track.find([](const Sample& sample) { return sample.ability == "PushAbility"; });
    test.check(start > 0 && start < samples.size(), "a glide onto the handle");
    size_t last = start;
    while (last < samples.size() && error(last) > 0.01f) ++last;
    test.check(last < samples.size(), "the glide to face the handle");
    if (last == start) return error(start - 1);
    const float pace =
        (error(last - 2) - error(last - 1)) / static_cast<float>(samples[last - 1].time - samples[last - 2].time);
    return std::max(0.0f, error(last - 1) - pace * static_cast<float>(samples[last].time - samples[last - 1].time));
}

/// Comes to the nearest handle from a side, so that the glide onto it has a turn to make.
const Object& approachHandle(Autopilot& pilot) {
    const std::vector<Handle<IDraggable>> handles = world().findAll<IDraggable>();
    pilot.test().check(!handles.empty(), "a block to push");
    const Object& handle = *std::ranges::min(handles, {}, [](const Handle<IDraggable>& candidate) {
                                return distance(candidate->GetTarget()->position(), Climber::position());
                            })->GetTarget();
    const Vec3 aside = handle.position() - handle.forward() * 1.5f + handle.right() * 1.5f;
    pilot.test().check(pilot.runTo(aside, 0.2f), "to get beside the block");
    return handle;
}

} // namespace

void measureObstacles(Autopilot& pilot, Figures& figures) {
    Playtest& test = pilot.test();
    const auto route = [&](std::string_view station) {
        return findRoute(&test.object(fmt::format("Moves/{}", station)));
    };
    const Route yard = findRoute(&test.object("Moves"));
    test.check(pilot.attempt(*yard.front()), "to get to the yard");

    Track track(test);
    pilot.follow(route("Fences"));
    figures.add("vault-time", spellOf(track, "Vault"), "s");
    pilot.follow(route("LowBeam"));
    pilot.follow(route("CrawlSpace"));

    const Object& handle = approachHandle(pilot);
    Track pushing(test);
    pilot.follow(route("Push"));
    figures.add("push-glide-heading-error", glideJump(test, pushing, handle), "deg");

    pilot.follow(route("Roll"));
    Track climbing(test);
    pilot.follow(route("ShortClimb"));
    figures.add("short-climb-time", spellOf(climbing, "ShortClimb"), "s");

    pilot.follow(route("Ladders/DeadEnd"));
    Track ladder(test);
    pilot.follow(route("Ladders/ToTheTop"));
    const size_t on = ladder.find([](const Sample& sample) { return sample.ability == "ClimbLadderAbility"; });
    test.check(on < ladder.size(), "a climb up the ladder");
    const float foot = ladder.samples()[on].position.y;
    const auto height = [](const Sample& sample) { return sample.position.y; };
    const auto low = ladder.reaches(height, foot + 0.5f, on), high = ladder.reaches(height, foot + 2, on);
    test.check(low && high, "the ladder to rise 2 m");
    figures.add("ladder-speed", 1.5f / static_cast<float>(high->time - low->time), "m/s");
}

} // namespace toehold::playtest
