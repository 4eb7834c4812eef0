/*
 * Checks how the scheduler picks one ability among several, and how stuns and a combat layer hold
 * abilities back. The fixture puts three test abilities and one combat on a character with a real
 * controller; the tests set their flags, step the world and ask which one runs. Most of the rules
 * only show over several frames, so the number of steps or seconds between checks is part of each
 * test.
 */
#include "character/controller/ability_scheduler.h"
#include "character/controller/cs_player_controller.h"
#include "support/world_test.h"

namespace toehold::Pellor {
namespace {

// An ability steered from outside: a test sets ready and wantsToStop, and reads back how often it
// was stopped and whether it ever saw a roll. sawRoll only ever turns on, so a press lasting one
// frame is not missed.
class Stunt final : public Abilities::AbstractAbility {
public:
    bool ready = false, wantsToStop = false, sawRoll = false;
    int stops = 0;

    bool ReadyToRun() override { return ready; }
    void OnStartAbility() override {}
    void OnStopAbility() override { ++stops; }
    void UpdateAbility() override {
        sawRoll |= _action->roll;
        if (wantsToStop) StopAbility();
    }
};
TOEHOLD_COMPONENT(Stunt);

// Active just as long as fire is held: it starts when fire is set and stops itself in the first
// update without it.
class Guard final : public Combat::AbstractCombat {
    bool CombatReadyToRun() override { return _action->fire; }
    void UpdateCombat() override { _action->fire ? void() : StopCombat(); }
    void OnStartCombat() override {}
    void OnStopCombat() override {}
};
TOEHOLD_COMPONENT(Guard);

class Scheduler : public WorldTest {
protected:
    // The place in stunts of the running ability: 0 is low, 1 first and 2 second. -1 means that
    // none of them runs.
    int current() const {
        const auto found = std::ranges::find(stunts, scheduler->CurrentAbility().get(), &Handle<Stunt>::get);
        return found == stunts.end() ? -1 : int(found - stunts.begin());
    }

    Handle<Object> character = spawn(R"({"components": {"CSPlayerController": {}, "AbilityScheduler": {},
        "Stunt#low": {}, "Stunt#first": {"abilityPriority": 5}, "Stunt#second": {"abilityPriority": 5},
        "Guard": {"AllowedAbilities": [".#low"]}}})");
    // Members are initialised in the order they are declared, so character has to stay above these
    // two, which look things up on it.
    Handle<AbilityScheduler> scheduler = character->get<AbilityScheduler>();
    std::vector<Handle<Stunt>> stunts = character->getAll<Stunt>();
};

TEST_F(Scheduler, TheHighestPriorityWinsThenTheRunningThenTheEarliest) {
    for (const auto& stunt : stunts) stunt->ready = true;
    step();
    // All three are ready. The two of priority 5 beat low, and first beats second by coming
    // earlier.
    EXPECT_EQ(current(), 1);

    stunts[1]->ready = false;
    stunts[1]->wantsToStop = true;
    // The wish to stop is not granted at 0.05 s but has been by 0.15 s, so an ability has a
    // shortest running time.
    runFor(0.05f);
    EXPECT_EQ(current(), 1) << "too young to stop";
    runFor(0.1f);
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(scheduler->LastAbility(), stunts[1].get());

    // first is ready again and comes earlier, but at equal priority the running one keeps its
    // place.
    stunts[1]->ready = true;
    runFor(0.2f);
    EXPECT_EQ(current(), 2);
}

TEST_F(Scheduler, AnAbilityReplacedAtOnceIsNeverStopped) {
    stunts[0]->ready = true;
    step(2);
    stunts[2]->ready = true;
    step();
    EXPECT_EQ(current(), 2);
    // Replacing an ability this young skips its stop: OnStopAbility is not called and it still
    // reports itself as running. Clean-up that relies on the stop does not happen in this case.
    EXPECT_EQ(stunts[0]->stops, 0);
    EXPECT_TRUE(stunts[0]->IsAbilityRunning());
}

TEST_F(Scheduler, APressDuringAStunArrivesAfterIt) {
    const auto controller = character->get<Controller::CSPlayerController>();
    stunts[0]->ready = true;
    controller->isStunned = true;
    character->send("OnRoll", true);
    runFor(1);
    EXPECT_EQ(current(), -1);

    // The press made during the stun was kept. One frame hands it to the ability and clears it on
    // the controller, so it acts once.
    controller->isStunned = false;
    step();
    EXPECT_TRUE(stunts[0]->sawRoll);
    EXPECT_FALSE(controller->Roll);
}

TEST_F(Scheduler, ACombatLayerHoldsBackWhatItDoesNotAllow) {
    // Fire starts Guard, which allows only low, so first has to wait in spite of its higher
    // priority.
    stunts[0]->ready = scheduler->characterActions.fire = true;
    step();
    stunts[1]->ready = true;
    runFor(0.5f);
    EXPECT_EQ(current(), 0);

    scheduler->characterActions.fire = false;
    // Two frames: Guard has to end before first can take over.
    step(2);
    EXPECT_EQ(current(), 1);
}

} // namespace
} // namespace toehold::Pellor
