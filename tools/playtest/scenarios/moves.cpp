#include "character/controller/ability_scheduler.h"
#include "core/type_name.h"
#include "playtest/autopilot.h"
#include "playtest/scenario.h"
#include "ui/label.h"

#include <fmt/ranges.h>

namespace toehold::playtest {
namespace {

struct Station {
    std::string name;
    std::vector<std::string> abilities; ///< that it takes, in order, apart from running and flying
    std::string hint;                   ///< a part of the text that it shows on the way
};

const std::vector<Station> stations{
    {"Fences", {"Vault", "Vault"}},
    {"LowBeam", {"Crouch"}, "duck"},
    {"CrawlSpace", {"Crawl"}, "crawl"},
    {"Push", {"PushAbility", "ShortClimb", "ShortClimb"}, "grab"},
    {"Roll", {"Roll"}, "Roll"},
    {"ShortClimb", {"ShortClimb"}, "scramble"},
    {"DeadEnd", {"ClimbLadderAbility"}, "let go"},
    {"ToTheTop", {"ClimbLadderAbility"}, "ladder"},
    {"LeftRun", {"WallRun"}, "along the wall"},
    {"RightRun", {"WallRun"}},
};

/// Notes which abilities start and which hints show.
class Onlooker : public Tracked {
public:
    std::vector<std::string> abilities;
    std::string hints;

    Onlooker(Playtest& test, const Object& station) {
        Climber::object().get<Pellor::AbilityScheduler>()->OnAbilityStarted.subscribe(this, [this](auto* ability) {
            const std::string name = typeName(typeid(*ability));
            if (name != "Locomotion" && name != "AirControlAbility") abilities.push_back(name);
        });
        station.visit([&](const Object& banner) {
            if (banner.name != "Banner") return;
            test.beforeFrame.subscribe(this, [this, label = banner.find("Text")->get<Label>()] {
                if (label->isRunning() && !hints.ends_with(label->text)) hints += label->text;
            });
        });
    }
};

void play(Playtest& test) {
    test.launch({.scene = "ClimbingGym"});
    test.waitFor("the controls", [&] { return test.isShown("Gameplay"); });
    Autopilot pilot(test);
    pilot.mostRetries = 0;
    const CapsuleCollider& capsule = *Climber::object().get<CapsuleCollider>();
    const float fullHeight = capsule.height;

    for (const Station& station : stations) {
        const Object& place = test.object("Moves/" + station.name);
        Onlooker seen(test, place);
        const Route route = findRoute(&place);
        pilot.follow(route);
        test.checkEqual(fmt::format("{}", seen.abilities), fmt::format("{}", station.abilities),
                        "what it did at " + station.name);
        test.check(seen.hints.find(station.hint) != std::string::npos, "a hint at " + station.name);
        test.check(pilot.restUntil(Climber::isStanding, 2) && capsule.isRunning() && capsule.height == fullHeight,
                   "to stand at full height after " + station.name);
        const auto onFloor = [&] {
            return std::abs(Climber::position().y - route.back()->object().position().y) < 0.02f;
        };
        test.check(pilot.restUntil(onFloor, 0.3f), "to stand on the floor after " + station.name);
    }
    test.checkEqual(Climber::fallsInWater(), 0, "the number of falls");
}

const bool registered = registerScenario({"moves", "does every station of the gym that is not a ledge", play});

} // namespace
} // namespace toehold::playtest
