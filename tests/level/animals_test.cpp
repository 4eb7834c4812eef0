/*
 * Drives a live bear and a car and checks sight, wandering, chase, blows and stuns. For the bear,
 * the fixture starts a server, spawns the animal through it and keeps the handle; hiker() adds
 * bodies whose receivers count hits in `blows`, and provoke() holds one ahead of the bear until it
 * gives chase. Time passes through step(), runFor() and runUntil(), while calls such as look() and
 * Animator_Atteck_Stun() are made between steps. The car tests read the stun flag of the player's
 * own controller instead.
 */
#include "character/character_test.h"
#include "level/animals/animal_atteck_receiver.h"
#include "level/animals/animal_controller.h"
#include "level/animals/car_controller.h"
#include "level/animals/field_of_view.h"
#include "net/network_manager.h"
#include "net/network_object.h"
#include "net/pose_encoding.h"
#include "physics/collider.h"

#include <set>

namespace toehold {
namespace {

using State = AnimalController::State;

/// The real bear, spawned by a server at the origin and facing +z. A wall stands ahead and to its left.
class Bear : public CharacterTest {
protected:
    void SetUp() override {
        open(floor() + "," + block({-3, 3, 4}, {2, 3, 1}) +
             R"(, {"template": "kit/life/bear_ground", "with": {"width": 70}})");
        const auto host = spawn(R"({"components": {"NetworkManager": {"port": 0}}})")->get<NetworkManager>();
        host->startServer();
        bear = host->serverObjects.spawn("kit/life/bear", net::Pose{}, {})->get<AnimalController>();
        step();
    }

    Handle<AnimalAtteckReceiver> hiker(Vec3 position) {
        const Handle<Object> body = spawn(R"({"layer": "Player", "components": {
            "CapsuleCollider": {"height": 1.7, "radius": 0.26, "center": [0, 0.85, 0]}, "AnimalAtteckReceiver": {}}})");
        body->setPosition(position);
        const auto receiver = body->get<AnimalAtteckReceiver>();
        // Besides counting, this checks that the blow names this bear as its attacker and lasts
        // 2.7 seconds; the tests below time the stun by that number.
        receiver->OnReceiveAtteck.subscribe(body, [this](AtteckType type, Object& attacker, float seconds) {
            EXPECT_EQ(std::tuple(type, &attacker, seconds), std::tuple(AtteckType::Animal, &bear->object(), 2.7f));
            ++blows;
        });
        return receiver;
    }

    /// Keeps `quarry` in plain sight until the bear gives chase.
    void provoke(Object& quarry) {
        // The quarry is put 6 units ahead again at each check, so a bear that turns or walks
        // meanwhile can't lose sight of it. A failed ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(runUntil([&] {
            quarry.setPosition(bear->object().position() + bear->object().forward() * 6.0f);
            return bear->state == State::chase;
        }));
    }

    Handle<AnimalAtteckReceiver> look() {
        Handle<AnimalAtteckReceiver> seen;
        const bool found = bear->get<FieldOfView>()->FindTarget(seen);
        EXPECT_EQ(found, seen != nullptr);
        return seen;
    }

    Handle<AnimalController> bear;
    int blows = 0;
};

TEST_F(Bear, SeesOnlyWhatIsNearAheadAndInTheOpen) {
    const auto walker = hiker(Vec3(0));
    // The pairs bracket the limits: range ends between 10 and 12, and the half angle between about
    // 72.6° (7, 2.2) and 77.1° (7, 1.6). The last point is 10 away, a distance that is seen
    // straight ahead, but its line of sight crosses (-3, 4), where the wall stands.
    const std::pair<Vec3, bool> cases[] = {{{0, 0, 10}, true},    {{0, 0, 12}, false}, {{7, 0, 2.2f}, true},
                                           {{7, 0, 1.6f}, false}, {{0, 0, -3}, false}, {{-6, 0, 8}, false}};
    for (const auto& [position, visible] : cases) {
        walker->object().setPosition(position);
        EXPECT_EQ(look() == walker, visible) << testing::PrintToString(position);
    }
}

TEST_F(Bear, ChoosesAtRandomAmongThoseWhoCanBeHit) {
    AnimalAtteckReceiver *first = hiker({1, 0, 5}), *second = hiker({2, 0, 5});
    hiker({3, 0, 5})->isStunned = true;
    hiker({4, 0, 5})->destroy(); // leaves a collider with no receiver
    step();
    std::set<AnimalAtteckReceiver*> chosen;
    // With even odds, the chance that 30 draws miss one of the two is 2 / 2^30. A look that found
    // nobody would put a null into the set and fail the comparison.
    for (int i = 0; i < 30; ++i) chosen.insert(look());
    EXPECT_EQ(chosen, (std::set{first, second}));
}

TEST_F(Bear, WandersNearItsDen) {
    float walked = 0;
    for (int i = 0; i < 30 * fps; ++i) {
        const Vec3 before = bear->object().position();
        step();
        walked += distance(before, bear->object().position());
        ASSERT_LT(length(before), bear->radiusDeadline + 1);
    }
    EXPECT_GT(walked, 35);
    // Thirty seconds of unbroken walking would cover 30 * walkspeed, so this bound demands pauses
    // worth at least a second.
    EXPECT_LT(walked, 29 * AnimalController::walkspeed);
}

TEST_F(Bear, ChasesStrikesOnceByItsAnimationAndWalksOn) {
    const auto victim = hiker(Vec3(0));
    provoke(victim->object());
    ASSERT_TRUE(runUntil([&] { return victim->isStunned; }, 3));
    EXPECT_EQ(bear->state, State::atteck);
    // A second call for the same attack must not land another blow, so `blows` has to stay at 1.
    bear->Animator_Atteck_Stun();
    runFor(2.6f);
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(bear->state, State::walk);
    EXPECT_TRUE(victim->isStunned);
    // This brings the time since the blow to 2.8 seconds, just past the stun of 2.7.
    runFor(0.2f);
    EXPECT_FALSE(victim->isStunned);
}

TEST_F(Bear, ItsBlowIsABoxThatDoesNotTurnWithIt) {
    bear->object().setRotation(fromYaw(45));
    const Vec3 centre = bear->object().forward() * bear->atteck_forward_offset;
    // The corner hiker is about 2.26 from the centre and is hit, while the one at 1.9 is missed,
    // so the shape can't be a sphere. A box turned by 45° that reached the corner would take in
    // the other hiker as well.
    const auto inTheCorner = hiker(centre + Vec3(1.6f, 0, 1.6f)), beside = hiker(centre + Vec3(1.9f, 0, 0));
    bear->Animator_Atteck_Stun();
    EXPECT_TRUE(inTheCorner->isStunned);
    EXPECT_FALSE(beside->isStunned);
}

TEST_F(Bear, GivesUpOnATargetThatIsFarAwayOrGone) {
    Object& quarry = hiker(Vec3(0))->object();
    provoke(quarry);
    quarry.setPosition({30, 0, 0});
    step(3);
    EXPECT_EQ(bear->state, State::walk);
    provoke(quarry);
    // The target disappears in the middle of a chase, so the bear has to cope with a handle whose
    // object is gone.
    quarry.destroy();
    step(3);
    EXPECT_EQ(bear->state, State::walk);
}

TEST_F(Bear, IsInertUnlessItIsTheServers) {
    bear->object().destroy();
    // Spawned straight into the world and not through serverObjects, this bear must neither wander
    // nor strike, even when the animation event is called by hand.
    bear = world().spawn(Template::named("kit/life/bear"))->get<AnimalController>();
    hiker({0, 0, 1.5f});
    runFor(4);
    bear->Animator_Atteck_Stun();
    EXPECT_EQ(bear->object().position(), Vec3(0));
    EXPECT_EQ(blows, 0);
}

using Car = CharacterTest;

TEST_F(Car, KnocksAPlayerDownWhoGetsUpAgain) {
    play(floor() + R"(, {"template": "kit/life/car"})", {0, 0, 5});
    ASSERT_TRUE(runUntil([&] { return controller->isStunned; }, 2));
    const float struck = now();
    runFor(2);
    world().find<CarController>()->onTriggerEnter(*player->get<Collider>()); // must not prolong it
    ASSERT_TRUE(runUntil([&] { return !controller->isStunned; }, 5));
    // The window runs from stunduration to stunduration + 2. Had the second touch restarted the
    // stun 2 seconds in, the end would come at stunduration + 2 plus the time to get up, which is
    // outside it.
    EXPECT_NEAR(now() - struck, CarController::stunduration + 1, 1); // getting up takes a while too
}

TEST_F(Car, WhenParkedNeitherMovesNorStuns) {
    play(
        floor() +
            R"(, {"template": "kit/life/car", "overrides": {"Car": {"components": {"CarController": {"testing": false}}}}})",
        {5, 0, 0});
    runFor(1);
    EXPECT_EQ(world().find("Car")->position(), Vec3(5, 0, 0));
    EXPECT_FALSE(world().find("Car")->get<Collider>());
    EXPECT_FALSE(controller->isStunned);
}

} // namespace
} // namespace toehold
