/*
 * Sends the autopilot through a table of gym stations and checks what happened at each. An
 * Onlooker made for the station gathers ability names and hint texts through its subscriptions
 * while the route is followed, and play() then searches those strings for what the table expects.
 * The character must also end each station standing at full height on the floor. The scene is
 * launched once, so the falls counted at the end are those of the whole run.
 */
#include "character/controller/ability_scheduler.h"
#include "core/type_name.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"
#include "ui/label.h"

namespace toehold::playtest {
namespace {

struct Station {
    std::string name;
    std::string abilities; ///< that must follow one another there, with no other between them
    // Left out where no hint is required: it is then empty, and find() succeeds in any text.
    std::string hint;      ///< a part of the text that it shows on the way
};

const std::vector<Station> stations{
    {"Fences", "Vault Locomotion Vault"},
    {"LowBeam", "Crouch", "duck"},
    {"CrawlSpace", "Crawl", "crawl"},
    {"Push", "PushAbility Locomotion AirControlAbility ShortClimb Locomotion AirControlAbility ShortClimb", "grab"},
    {"Roll", "Roll AirControlAbility", "Roll"},
    {"ShortClimb", "AirControlAbility ShortClimb Locomotion", "scramble"},
    {"DeadEnd", "ClimbLadderAbility AirControlAbility", "let go"},
    {"ToTheTop", "ClimbLadderAbility Locomotion", "ladder"},
    {"LeftRun", "WallRun", "along the wall"},
    {"RightRun", "WallRun"},
    {"RunToLedge", "WallRun ClimbAbility Locomotion"},
};

/// Notes which abilities start and which hints show at a station, and takes a picture in the middle of each move.
class Onlooker : public Tracked {
public:
    std::string abilities;
    std::string hints;

    // The frame handler keeps references to both arguments, so they must outlive this object.
    Onlooker(Playtest& test, const Object& station) {
        Climber::object().get<Pellor::AbilityScheduler>()->OnAbilityStarted.subscribe(this, [this](auto* ability) {
            const std::string name = typeName(typeid(*ability));
            // The space parts the names, so a sequence from the table is found only where its
            // abilities started directly one after another.
            abilities += name + " ";
            // Walking and being in the air aren't worth a picture. A crawl is given 2 s and other
            // moves 0.3 s, and a move that starts before the picture is due puts it off.
            if (name != "Locomotion" && name != "AirControlAbility") shotTime_ = now() + (name == "Crawl" ? 2 : 0.3f);
        });
        test.beforeFrame.subscribe(this, [&] {
            if (now() >= shotTime_) {
                // Back to a time that is never reached, so that one move gives one picture.
                shotTime_ = never;
                test.shot(station.name);
            }
            for (const Label* label : station.getAllInChildren<Label>())
                if (label->isRunning() && hints.find(label->text) == std::string::npos) hints += label->text;
        });
    }

private:
    static constexpr float never = std::numeric_limits<float>::max();

    float shotTime_ = never; ///< game time
};

void play(Playtest& test) {
    test.launch({.scene = "ClimbingGym"});
    test.waitFor("the controls", [&] { return test.isShown("Gameplay"); });
    Autopilot pilot(test);
    // A missed move fails the test here, because a second attempt would add abilities to the
    // sequence.
    pilot.mostRetries = 0;
    const CapsuleCollider& capsule = *Climber::object().get<CapsuleCollider>();
    // Taken before the first station, while the capsule still has its standing height. Crouching
    // or crawling must give back exactly this.
    const float fullHeight = capsule.height;

    for (const Station& station : stations) {
        const Object& place = test.object("Moves/" + station.name);
        // New for each station, so that its strings start empty and hold nothing from the station
        // before.
        Onlooker seen(test, place);
        const Route route = findRoute(&place);
        pilot.follow(route);
        test.check(seen.abilities.find(station.abilities) != std::string::npos,
                   fmt::format("{} at {}, but saw {}", station.abilities, station.name, seen.abilities));
        test.check(seen.hints.find(station.hint) != std::string::npos, "a hint at " + station.name);
        test.check(pilot.restUntil(Climber::isStanding, 2) && capsule.isRunning() && capsule.height == fullHeight,
                   "to stand at full height after " + station.name);
        const auto onFloor = [&] {
            // The route's last waypoint gives the height of the floor that the feet should rest
            // on, to within 0.02.
            return std::abs(Climber::position().y - route.back()->object().position().y) < 0.02f;
        };
        test.check(pilot.restUntil(onFloor, 0.3f), "to stand on the floor after " + station.name);
    }
    test.checkEqual(Climber::fallsInWater(), 0, "the number of falls");
}

const bool registered = registerScenario({"moves", "does every station of the gym that is not a ledge", play});

} // namespace
} // namespace toehold::playtest
