#include "character/puzzle/i_draggable.h"
#include "feel.h"

namespace toehold::playtest {
namespace {

/// Degrees that the glide onto a handle leaves to be made up in one go at its end, for a turn of 45°. Each frame of
/// the glide turns some way; whatever its last frame turns beyond the pace of the one before was a jump.
float glideJump(Playtest& test, const Track& track, const Object& handle) {
    constexpr float turn = 45; // degrees; the jump grows with the turn, and where the walk up ended varies a little
    const std::vector<Sample>& samples = track.samples();
    const float facing = yawOf(handle.rotation());
    const auto error = [&](size_t i) { return std::abs(angleDifference(samples[i].heading, facing)); };
    const size_t start = track.find([](const Sample& sample) { return sample.ability == "PushAbility"; });
    test.check(start > 0 && start < samples.size() && error(start - 1) > 10, "a glide onto the handle with a turn");
    size_t last = start;
    while (last < samples.size() && error(last) > 0.01f) ++last;
    test.check(last < samples.size(), "the glide to face the handle");
    const float scale = turn / error(start - 1);
    if (last == start) return turn;
    const float pace =
        (error(last - 2) - error(last - 1)) / static_cast<float>(samples[last - 1].time - samples[last - 2].time);
    const float jump = error(last - 1) - pace * static_cast<float>(samples[last].time - samples[last - 1].time);
    return std::max(0.0f, jump) * scale;
}

/// Walks up to the nearest handle from a side, takes hold of it, and lets go again once the glide onto it is over.
/// Returns what the glide left for its end.
float glideOntoHandle(Autopilot& pilot) {
    constexpr float glide = 0.5f; // m from the handle's standing place, within its reach
    Playtest& test = pilot.test();
    const std::vector<Handle<IDraggable>> handles = world().findAll<IDraggable>();
    test.check(!handles.empty(), "a block to push");
    const Object& stand = *std::ranges::min(handles, {}, [](const Handle<IDraggable>& candidate) {
                               return distance(candidate->GetTarget()->position(), Climber::position());
                           })->GetTarget();
    const Vec3 aside = normalized(stand.right() - stand.forward());
    const auto still = [] { return Climber::isStanding() && length(horizontal(Climber::velocity())) < 0.01f; };
    test.check(pilot.runTo(stand.position() + aside * 2.0f, 0.2f) && pilot.restUntil(still, 3),
               "to get beside the block");
    // Slowly, so as to stop where it lets go of the stick.
    const auto near = [&] { return distance(Climber::position(), stand.position()) < glide; };
    const auto towards = [&] { return normalized(horizontal(stand.position() - Climber::position())) * 0.3f; };
    test.check(pilot.steerUntil(towards, near, 5) && pilot.restUntil(still, 2), "to walk up to the handle");

    Track track(test);
    pilot.press("InteractButton");
    test.check(pilot.restUntil([] { return Climber::ability() == "PushAbility"; }, 1), "to take hold of the handle");
    pilot.restUntil(never, 0.5f);
    pilot.press("InteractButton");
    // A handle that was just let go of cannot be taken again at once.
    test.check(pilot.restUntil(Climber::isStanding, 2) && !pilot.restUntil(never, 0.5f), "to let go of the handle");
    return glideJump(test, track, stand);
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

    figures.add("push-glide-heading-error", glideOntoHandle(pilot), "deg");
    pilot.follow(route("Push"));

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
