/*
 * Checks single birds and whole flocks: flying to a target, landing, choosing perches, pausing,
 * fleeing, dying and being put away. openPark() builds a scene from scenery, a camera and a flock,
 * and stores the controller in `flock`; landedBird() goes on from there to one bird at rest on the
 * lawn, where many tests begin. Targets travel as "FlyToTarget" messages, so a Decoy can ask the
 * controller for them in place of a bird and record the answers. Outcomes show in the bird's
 * flags, its Animator and the controller's activeBirds.
 */
#include "animation/animator.h"
#include "audio/audio_source.h"
#include "audio/mixer.h"
#include "character/character_test.h"
#include "core/log.h"
#include "graphics/particle_system.h"
#include "level/birds/pirro_bird.h"
#include "level/birds/pirro_bird_controller.h"

#include <set>

namespace toehold {
namespace {

/// Stands in for a bird, and notes where it is sent.
struct Decoy : Component {
    std::vector<Vec3> targets;
    void note(Vec3 target) { targets.push_back(target); }
    void listen(Messages& m) override { m.on("FlyToTarget", this, &Decoy::note); }
};

class Birds : public CharacterTest {
protected:
    static constexpr const char* lawn =
        R"(, {"template": "kit/life/bird_lawn", "position": [0, 0, 8], "with": {"width": 2, "depth": 3}})";

    // With the default ideal of 0, tests bring in birds themselves through SpawnBird() or
    // SpawnAmount(). The doubled braces are fmt escapes for single ones in the JSON.
    void openPark(const std::string& scenery, int ideal = 0, int maximum = 1) {
        open(floor() + scenery +
             fmt::format(R"(,
            {{"name": "Eye", "tag": "MainCamera", "position": [0, 3, 0], "components": {{"Camera": {{}}}}}},
            {{"template": "kit/life/flock", "components": {{"pirro_BirdController":
                {{"idealNumberOfBirds": {}, "maximumNumberOfBirds": {}}}}}}})",
                         ideal, maximum));
        flock = world().find<pirro_BirdController>();
        step();
    }

    Handle<pirro_Bird> landedBird() {
        openPark(lawn);
        flock->SpawnBird();
        const auto bird = flock->myBirds[0]->get<pirro_Bird>();
        // ASSERT can't be used in a function that returns a value, so a bird that never lands is
        // reported here and the test carries on with it.
        EXPECT_TRUE(runUntil([&] { return bird->onGround; }, 30));
        return bird;
    }

    std::vector<Vec3> drawTargets(int count) {
        const auto decoy = world().create("Decoy")->add<Decoy>();
        // The targets are read back without a step in between, so this relies on the message being
        // delivered during the call.
        for (int i = 0; i < count; ++i) flock->BirdFindTarget(&decoy->object());
        return decoy->targets;
    }

    Handle<pirro_BirdController> flock;
};

TEST_F(Birds, EveryKindLandsExactlyOnItsTargetFromAnySide) {
    open(floor());
    // The flights differ in frame rate as well as direction: 30, 60 and 90 frames per second, from
    // 0.3 units away to over 40, with one target straight overhead. The landing has to be exact
    // and upright whatever the length of a step.
    const std::tuple<std::string, int, Vec3> flights[] = {{"robin", 60, {0, 0, 15}},     {"blueJay", 30, {0, 0, -15}},
                                                          {"cardinal", 90, {6, 2, 0}},   {"chickadee", 60, {0, 8, 0}},
                                                          {"sparrow", 30, {0.3f, 0, 0}}, {"goldFinch", 60, {-9, 20, 3}},
                                                          {"crow", 60, {-30, 0, 30}}};
    for (const auto& [kind, rate, target] : flights) {
        SCOPED_TRACE(kind);
        fps = rate;
        const auto bird = world().spawn(Template::named("birds/pirro_" + kind + "HQ"))->get<pirro_Bird>();
        bird->ReachTarget(target);
        EXPECT_TRUE(runUntil([&] { return bird->onGround; }, 30));
        EXPECT_THAT(bird->object().position(), IsNear(target, 1e-4f));
        EXPECT_THAT(bird->object().up(), IsNear(axis::up, 1e-4f));
        bird->object().destroy();
    }
}

TEST_F(Birds, AFlockGathersPottersAboutAndIsPutAwayOnceLeftBehind) {
    openPark(std::string(lawn) +
                 R"(, {"template": "kit/life/bird_lawn", "position": [8, 0, 12], "with": {"width": 8, "depth": 8}})",
             5, 5);
    // The ideal is brought below the maximum: 5 and 5 were asked for, and 4 is what remains.
    EXPECT_EQ(flock->idealNumberOfBirds, 4);
    std::set<std::string> states;
    int songs = 0;
    for (int i = 0; i < 120 * fps; ++i) {
        step();
        for (const Handle<Object>& bird : flock->myBirds) states.emplace(bird->get<Animator>()->currentState().name);
        // This adds one for each frame in which a song plays, so `songs` is not a number of songs.
        // A playback may have lost its source, hence the null check before the bird is looked up.
        for (const auto& sound : world().system<Mixer>().playbacks())
            if (const auto bird = sound->source ? sound->source->get<pirro_Bird>() : nullptr)
                songs += sound->clip == bird->song1 || sound->clip == bird->song2;
    }
    EXPECT_THAT(states, testing::IsSupersetOf({"Base Layer.fly", "land", "sing", "peck", "preen", "hopForward"}));
    EXPECT_GT(songs, 0);
    EXPECT_GE(flock->activeBirds, 4);

    // Far away but in plain view, they stay.
    flock->AllPause();
    const int gathered = flock->activeBirds;
    world().find("Eye")->setPosition({0, 3, -300});
    runFor(6);
    EXPECT_FALSE(flock->AreThereActiveTargets());
    EXPECT_EQ(flock->activeBirds, gathered);
    // Distance alone did not remove the birds. Turned a quarter circle, the camera no longer has
    // the lawns ahead of it, and now they go.
    world().find("Eye")->setRotation(fromYaw(90));
    runFor(6);
    EXPECT_EQ(flock->activeBirds, 0);
}

TEST_F(Birds, GroundIsChosenByItsAreaAgainstThePerches) {
    openPark(std::string(lawn) + R"(, {"repeat": 2, "template": "kit/life/bird_perch", "position": ["= i", 2, 5]})");
    int perches = 0;
    for (const Vec3& target : drawTargets(2000)) {
        if (target.y == 2) ++perches;
        else ASSERT_TRUE(std::abs(target.x) <= 1 && std::abs(target.y) < 1e-3f && std::abs(target.z - 8) <= 1.5f);
    }
    // The lawn counts by its area, 2 * 3 = 6, and the two perches together count 0.6, or 0.3 each.
    // That gives 2000 * 0.6 / 6.6, about 182 perches; the leeway of 40 is roughly three standard
    // deviations.
    EXPECT_NEAR(perches, 2000 * 0.6 / 6.6, 40);
}

TEST_F(Birds, WithNowhereToLandNoneComeAndThoseThatAskAreSentAway) {
    openPark("", 5, 6);
    runFor(5);
    EXPECT_EQ(flock->activeBirds, 0);
    // With no target in the park the controller still answers, with a point 8 to 12 units up.
    for (const Vec3& target : drawTargets(50)) ASSERT_TRUE(target.y >= 8 && target.y <= 12);
    flock->SpawnAmount(3);
    // SpawnAmount() works even with nowhere to land, and a request for 3 yields 4 birds.
    EXPECT_EQ(flock->activeBirds, 4);
}

TEST_F(Birds, DisablingEmptiesAndPausesAFlockOfEvenSize) {
    openPark(lawn, 0, 4);
    flock->SpawnAmount(3);
    flock->disable = true;
    step();
    flock->SpawnBird();
    EXPECT_EQ(flock->activeBirds, 0);
    EXPECT_TRUE(world().findAll<pirro_Bird>().empty());
    // Pause() on the disabled flock lets SpawnBird() work again.
    flock->Pause();
    flock->SpawnBird();
    EXPECT_EQ(flock->activeBirds, 1);
}

TEST_F(Birds, APausedBirdHangsInTheAirAndThenFliesOn) {
    const auto bird = landedBird();
    flock->AllFlee();
    runFor(2);
    flock->AllPause();
    // Pausing twice must not spoil what AllUnPause() restores: the animator's speed has to come
    // back as 1, not as the value it had while frozen.
    flock->AllPause();
    step(2);
    const Vec3 frozen = bird->object().position();
    runFor(1);
    EXPECT_THAT(bird->object().position(), IsNear(frozen, 1e-4f));
    flock->AllUnPause();
    runFor(0.5f);
    EXPECT_GT(distance(bird->object().position(), frozen), 0.5f);
    EXPECT_EQ(bird->get<Animator>()->speed, 1);
}

TEST_F(Birds, APlayerScaresABirdOff) {
    const auto bird = landedBird();
    world().spawn(Template::named("player"), bird->object().position() + Vec3(1.2f, 0, 0));
    step(4);
    EXPECT_TRUE(bird->flying);
}

TEST_F(Birds, AWallAheadMakesABirdAskForAnotherTarget) {
    const auto bird = landedBird();
    spawn(block({0, 20, 14}, {40, 20, 1}));
    bird->ReachTarget({0, 0, 20});
    ASSERT_TRUE(runUntil([&] { return bird->onGround; }, 60));
    // The lawn's corners lie √(1² + 1.5²), about 1.8, from its centre, so a radius of 2 covers any
    // spot on it. The wall at z = 14 stands between the lawn and the first target at z = 20.
    EXPECT_THAT(bird->object().position(), IsNear(Vec3(0, 0, 8), 2.0f));
}

TEST_F(Birds, AWallMetOnArrivalSendsTheBirdOnWithoutItsLandingPose) {
    const auto bird = landedBird();
    const Vec3 target{0, 0, 14};
    const float arrived = 0.5f * flock->birdScale;
    const auto gap = [&](Vec3 at) { return distance(at, target); };
    bird->ReachTarget(target);
    const Handle<RigidBody> body = bird->get<RigidBody>();
    // The position is projected one frame ahead by the velocity, which stops the loop in the last
    // frame before the bird comes within `arrived` of its target.
    ASSERT_TRUE(runUntil([&] { return gap(bird->object().position() + body->velocity * deltaTime()) < arrived; }, 30));
    // It arrives in the next frame, and in that frame it also sees this wall ahead.
    spawn(block(bird->object().position() + horizontal(bird->object().forward()) * 0.5f + axis::up, {40, 5, 0.2f}));
    step();
    // Confirms that arrival and wall fell into the same frame; otherwise the checks below would
    // prove nothing about that clash.
    ASSERT_LT(gap(bird->object().position()), arrived);
    EXPECT_TRUE(bird->flying && !bird->landing);
    EXPECT_EQ(bird->get<Animator>()->getFloat("landing"), 0);
    EXPECT_EQ(bird->get<Animator>()->getFloat("flying"), 1);
    EXPECT_GT(length(body->velocity), 0.1f) << "the new flight's push";

    ASSERT_TRUE(runUntil([&] { return bird->onGround; }, 30));
    // The lawn ends at z = 9.5, which is 4.5 short of the old target at z = 14, so a bird back on
    // the lawn passes easily.
    EXPECT_GT(gap(bird->object().position()), 2) << "it settled on the new target, away from the wall";
}

TEST_F(Birds, AKilledBirdFallsInAPuffOfFeathersUntilRevived) {
    const auto bird = landedBird();
    bird->FlyAway();
    runFor(1);
    bird->KillBird();
    // The second kill must not add another puff: one particle system is expected 3 seconds later,
    // and none after 5.
    bird->KillBird();
    runFor(3);
    EXPECT_NEAR(bird->object().position().y, 0, 0.05f);
    EXPECT_EQ(world().findAll<ParticleSystem>().size(), 1u);
    runFor(2);
    EXPECT_TRUE(world().findAll<ParticleSystem>().empty());
    bird->Revive();
    EXPECT_TRUE(runUntil([&] { return bird->onGround; }, 30));
}

TEST_F(Birds, AFlockWithoutACameraSaysSoAndDoesNothing) {
    // The recorder has to exist before the scene opens to catch messages logged during loading. A
    // count of 1 after 3 seconds also shows that the complaint isn't repeated each frame.
    const log::Recorder log;
    open(std::string(R"({"template": "kit/life/flock"})") + lawn);
    runFor(3);
    EXPECT_EQ(log.count("no camera"), 1);
    EXPECT_TRUE(world().findAll<pirro_Bird>().empty());
}

} // namespace
} // namespace toehold
