#include "character/controller/abstract_ability.h"
#include "character/puzzle/i_draggable.h"
#include "feel.h"

namespace toehold::playtest {
namespace {

constexpr float clipEnd = Pellor::Abilities::AbstractAbility::animationEnd;

/// Degrees between the character's heading and the handle's where the glide onto it ends, within reach of the
/// handle's standing place. The hold squares the character up in the frame in which the glide ends, so the end is
/// found from the frames before it, as if the glide and the turn went on evenly at the pace of the last of them.
float headingAtGlideEnd(Playtest& test, const Track& track, const Object& stand) {
    constexpr float arrived = 0.05f; // m from the standing place
    const std::vector<Sample>& samples = track.samples();
    const float facing = yawOf(stand.rotation());
    const auto error = [&](size_t i) { return std::abs(angleDifference(samples[i].heading, facing)); };
    const auto away = [&](size_t i) { return length(horizontal(samples[i].position - stand.position())); };
    const size_t start = track.find([](const Sample& sample) { return sample.ability == "PushAbility"; });
    test.check(start > 0 && start < samples.size() && error(start - 1) > 10, "a glide onto the handle with a turn");
    size_t end = start;
    while (end < samples.size() && away(end) > arrived) ++end;
    test.check(end > start && end < samples.size(), "a glide of more than a frame to reach the handle");
    const size_t last = end - 1, before = last - 1;
    const float glided = away(before) - away(last);
    if (glided <= 0) return error(last);
    const float share = (away(last) - arrived) / glided; // of the last frame's pace, still to go
    return std::max(0.0f, error(last) - share * (error(before) - error(last)));
}

/// Walks up to the nearest handle from a side, takes hold of it, and lets go again once the glide onto it is over.
/// Returns the heading's error at the glide's end.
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
    return headingAtGlideEnd(test, track, stand);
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
    figures.add("vault-time", spellOf(track, "Vault", clipEnd), "s");
    pilot.follow(route("LowBeam"));
    pilot.follow(route("CrawlSpace"));

    figures.add("push-glide-heading-error", glideOntoHandle(pilot), "deg");
    pilot.follow(route("Push"));

    pilot.follow(route("Roll"));
    Track climbing(test);
    pilot.follow(route("ShortClimb"));
    figures.add("short-climb-time", spellOf(climbing, "ShortClimb", clipEnd), "s");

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
