/*
 * Has a rival walk up to a bear while this client stands on the jetty and watches both through
 * their animations. Before that it checks that the two clients agree on the forces of the bounce
 * pads and that a single pad is the strongest. The server decides what the bear does, so the last
 * check is that this client's copy has shown the attack without running any thinking of its own.
 */
#include "animation/animator.h"
#include "level/animals/animal_controller.h"
#include "level/objects/bounce_object_script.h"
#include "multiplayer/network_player.h"
#include "playtest/race/race_meeting.h"
#include "playtest/scenario.h"

namespace toehold::playtest {
namespace {

bool plays(const Object& object, std::string_view state) { return object.get<Animator>()->targetState().isName(state); }

void checkOneStrongPad(Playtest& test, RaceMeeting& race) {
    const std::string forces = race.me.obey("padForces", "");
    test.checkEqual(race.rivals[0].ask("padForces"), forces, "the rival's pads");
    const auto pads = world().findAll<BounceObjectScript>();
    const float strongest = std::ranges::max(pads, {}, &BounceObjectScript::bounceForce)->bounceForce;
    // Comparing floats for equality is sound here, as strongest is a copy of one of the values. A
    // count of 1 rules out a tie: forces of 5, 5 and 9 would pass, 5, 9 and 9 would not.
    test.check(pads.size() > 1 && std::ranges::count(pads, strongest, &BounceObjectScript::bounceForce) == 1,
               "one strong pad among " + forces);
}

/// The rival walks up to the bear, and this client watches from the jetty.
void play(Playtest& test) {
    RaceMeeting race(test, 1, {"server:--seats=2", "server:--lobby-time=120", "server:--announce-time=0.5"});
    race.together("queue");
    race.together("awaitStart");
    checkOneStrongPad(test, race);

    const Handle<AnimalController> bear = world().find<AnimalController>();
    const auto players = world().findAll<NetworkPlayer>();
    // The meeting has one rival, so the player that this client doesn't own is the victim.
    const Object& victim = (*std::ranges::find(players, false, &NetworkPlayer::isOwner))->object();
    test.check(bear != nullptr, "a bear");

    race.together("explore", "jetty");
    // Both have gone to the jetty together; from here the rival goes on alone and this client
    // stays.
    race.rivals[0].order("explore", "den");
    race.rivals[0].order("awaitStun");
    const auto watchUntil = [&](const std::string& what, const std::function<bool()>& seen) {
        // The stick is at rest, and the loop keeps turning towards the victim as it moves.
        // Steering is what lets time pass here, and the check in the body gives up after 120 s.
        for (const float start = now(); !seen();
             race.me.pilot().steer(Vec3(0), race.me.pilot().towards(victim.position())))
            test.check(now() < start + 120, "to see " + what);
    };
    watchUntil("the bear strike", [&] { return plays(bear->object(), "Bear_Attack"); });
    test.check(distance(bear->object().position(), victim.position()) < 4, "the bear to have caught its victim up");
    test.shot("bear");
    // Either of two falls will do.
    watchUntil("the rival fall", [&] { return plays(victim, "backcarcrash") || plays(victim, "frontcarcrash"); });
    test.wait(0.4f);
    test.shot("stunned");
    race.rivals.await();
    test.check(!bear->isServer && bear->state == AnimalController::State::idle, "a client's bear not to think");
}

const bool registered = registerScenario({"race-animals", "a bear stuns one player while another watches", play});

} // namespace
} // namespace toehold::playtest
