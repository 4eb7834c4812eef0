/*
 * Plays the movable and dangerous objects of a course against the real player: bounce pads, lifts,
 * falling things and the car, and also the picture taken of a record. Each test opens a course
 * with the objects it needs as extra JSON, places the player with standAt() and lets time run.
 * Results are read from the objects' scripts, the panels shown on screen and the sounds in the
 * mixer. Rides adds two lifts and follows them through button, journey, wait and return.
 */
#include "audio/audio_source.h"
#include "audio/mixer.h"
#include "character/controller/cs_player_controller.h"
#include "core/picture.h"
#include "data/data_folder.h"
#include "level/animals/car_controller.h"
#include "level/course_test.h"
#include "level/objects/dyanamic_objects_script.h"
#include "level/objects/object_falling_script.h"
#include "physics/rigid_body.h"
#include "ui/image.h"

namespace toehold {
namespace {

using ::testing::AllOf;
using ::testing::Ge;
using ::testing::Le;

class CourseObjects : public CourseTest {
protected:
    void standAt(const Vec3& place) {
        player->setPosition(place);
        // Speed gathered in an earlier fall would otherwise carry over to the new place. The steps
        // that follow give triggers time to notice the player.
        player->get<RigidBody>()->velocity = Vec3(0);
        step(4);
    }
};

TEST_F(CourseObjects, APadThrowsThePlayerToItsHeightHoweverFastTheyCame) {
    for (const float drop : {0.0f, 2.0f, 8.0f, 30.0f, 31.0f, 100.0f}) {
        openCourse("Classic", R"({"template": "kit/objects/pad", "with": {"height": 6}, "position": [10, 1, 0]})");
        player->setPosition({10, 1 + drop, 0});
        ASSERT_TRUE(runUntil([&] { return player->get<RigidBody>()->velocity.y > 0; })) << drop;
        float top = 0;
        // Watches one second of flight, fps frames, and keeps the highest point. That point must
        // be about the same for a drop of 0 and one of 100, so the speed on arrival must not add
        // to the throw.
        for (int frame = 0; frame < fps; ++frame, step()) top = std::max(top, player->position().y);
        EXPECT_NEAR(top, 7.1f, 0.45f) << drop;
    }
}

class Rides : public CourseObjects {
protected:
    void SetUp() override {
        // The lifts stand at x = 10 and x = 30 and travel 12 units along z in 4 seconds after a
        // delay of 1, so a trip is over 5 seconds after the button is pressed.
        openCourse(
            "Classic",
            R"({"repeat": [10, 30], "name": "Lift${i}", "template": "kit/objects/lift", "position": ["= item", 1, 0],
                                  "with": {"to": [0, 0, 12], "seconds": 4},
                                  "overrides": {"Car": {"components": {"DyanamicObjectsScript": {"Delay": 1}}}}})");
        first = world().find("Lift0")->getInChildren<DyanamicObjectsScript>();
        second = world().find("Lift1")->getInChildren<DyanamicObjectsScript>();
    }
    void pressRide() const { hub->gameplay.BalloonBtn->onClick(); }
    bool mayJump() const { return !player->get<Pellor::Controller::CSPlayerController>()->pauseJump; }

    Handle<DyanamicObjectsScript> first, second;
};

TEST_F(Rides, OneGoesOutWaitsForThePlayerToLeaveAndComesBack) {
    standAt({10, 1.1f, 0});
    EXPECT_TRUE(isShown("RideButton"));
    EXPECT_FALSE(mayJump());

    pressRide();
    // Just short of the 5 seconds the door is still locked; the next 0.2 seconds take the ride
    // past its end.
    runFor(4.9f);
    EXPECT_FALSE(isShown("RideButton"));
    EXPECT_TRUE(first->doorlock->isActive());
    runFor(0.2f);
    EXPECT_FALSE(first->doorlock->isActive());
    EXPECT_TRUE(mayJump());
    EXPECT_THAT(player->position(), IsNear(Vec3(10, 1.06f, 12), 0.03f));

    // The lift now stands at z = 12, so this is 5.9 away and still holds it there. At 18.1 the
    // distance is 6.1, and it sets off for home.
    standAt({10, 1, 17.9f});
    runFor(2);
    EXPECT_TRUE(first->soundobj->isActive());
    standAt({10, 1, 18.1f});
    EXPECT_FALSE(first->soundobj->isActive());
    EXPECT_FALSE(player->parent());
    // The way back is over about 3 seconds after the player has left.
    runFor(2.8f);
    EXPECT_TRUE(first->isMoving());
    runFor(0.3f);
    EXPECT_FALSE(first->isMoving());
    EXPECT_NEAR(first->object().position().z, 0, 0.001f);
}

TEST_F(Rides, TheButtonStartsOnlyTheOneThatThePlayerStandsIn) {
    standAt({10, 1.1f, 0});
    // Stepping out of the first lift without riding must hide the button and allow jumping again.
    standAt({20, 1, 0});
    EXPECT_FALSE(isShown("RideButton"));
    EXPECT_TRUE(mayJump());

    standAt({30, 1.1f, 0});
    pressRide();
    EXPECT_FALSE(first->isMoving());
    // Six seconds cover the whole trip of 5. Moving the player back to x = 10 then leaves the
    // second lift free to return, and it must come to rest before the last check can tell the two
    // apart.
    runFor(6);
    standAt({10, 1.1f, 0});
    ASSERT_TRUE(runUntil([&] { return !second->isMoving(); }));

    pressRide();
    EXPECT_TRUE(first->isMoving());
    EXPECT_FALSE(second->isMoving());
}

TEST_F(CourseObjects, ThingsFallOverTheAreaFromHighAboveOneCopyOfEachAtATime) {
    openCourse("Classic", R"({"template": "kit/objects/falling_things", "position": [100, 0, 0],
                              "with": {"width": 10, "length": 20, "soonest": 0.5, "latest": 1}})");
    const Handle<ObjectFallingScript> sky = world().find<ObjectFallingScript>();
    ASSERT_TRUE(runUntil([&] { return !sky->fallobjects.empty(); }, 1.1f));
    // This is a copy because the list is emptied further down, after which a reference to its
    // front would dangle.
    const ObjectFallingScript::_FallingObjes firstDown = sky->fallobjects.front();
    EXPECT_NEAR(firstDown.trans->position().y, 251, 0.1f);

    runFor(10);
    EXPECT_EQ(sky->fallobjects.size(), sky->objets.size());
    // Things fall at a constant speed without gathering pace, so ten seconds take off exactly ten
    // times fallspeed.
    EXPECT_NEAR(firstDown.trans->position().y, 251 - 10 * firstDown.fallspeed, 0.1f);
    for (const auto& falling : sky->fallobjects) {
        // The area is 10 wide around x = 100, which is 95 to 105, and half a unit is allowed on
        // either side.
        EXPECT_THAT(falling.trans->position().x, AllOf(Ge(94.5f), Le(105.5f)));
        EXPECT_THAT(falling.trans->position().z, AllOf(Ge(-11), Le(11)));
    }

    // Pausing stops new arrivals, while those in the air fall on until they are switched off below
    // -15. The last step may overshoot that height a little.
    sky->pause = true;
    ASSERT_TRUE(runUntil([&] { return sky->fallobjects.empty(); }, 20));
    EXPECT_FALSE(firstDown.trans->isActive());
    EXPECT_THAT(firstDown.trans->position().y, AllOf(Ge(-15.5f), Le(-15)));
}

TEST_F(CourseObjects, EachThingThatKnocksThePlayerDownSoundsItsOwnWay) {
    // The waits of 1000 seconds keep the spawner from dropping anything itself, so the hits below
    // are the ones the test causes.
    openCourse("Classic", R"({"template": "kit/objects/falling_things", "with": {"soonest": 1000, "latest": 1000}},
                             {"template": "kit/life/car", "position": [100, 0, 0]})");
    std::vector<Handle<Object>> hazards(world().find("Falling")->children().begin(),
                                        world().find("Falling")->children().end());
    hazards.push_back(world().find("Car"));
    std::vector<std::string> heard;
    for (const Handle<Object>& hazard : hazards) {
        hazard->setActive(true); // as it falls
        // The player has to be up again before the next hit, so that each hazard strikes someone
        // who is not already stunned.
        ASSERT_TRUE(runUntil([&] { return !player->get<Pellor::Controller::CSPlayerController>()->isStunned; }, 5));
        hazard->get<CarController>()->onTriggerEnter(*player->get<Collider>());
        step();
        // Filtering by source and oneShot leaves out sounds from other objects and the hazard's
        // continuous ones.
        for (const auto& playback : world().system<Mixer>().playbacks())
            if (playback->source && &playback->source->object() == hazard.get() && playback->oneShot)
                heard.push_back(playback->clip->name);
    }
    EXPECT_THAT(heard,
                testing::UnorderedElementsAre("anvil_clang", "piano_crash", "teapot_smash", "barrel_thud", "car_hit"));
}

TEST_F(CourseObjects, ASpawnerWithNoTemplateOrNoAreaDropsNothing) {
    // One spawner lists a single blank entry, the other lists none and has a crate as its child.
    // Nine seconds outlast the randomOut of 8 in both.
    openCourse("Classic", R"({"components": {"ObjectFallingScript": {"objets": [{}], "randomOut": 8}}},
                             {"components": {"ObjectFallingScript": {"randomOut": 8}},
                              "children": [{"components": {"MeshRenderer": {"model": "props/crate"}}}]})");
    runFor(9);
    for (const auto& sky : world().findAll<ObjectFallingScript>()) EXPECT_TRUE(sky->fallobjects.empty());
}

TEST_F(CourseObjects, ARecordIsPicturedAfterAFullSecondOnTheGroundEvenIfTheFileCantBeWritten) {
    // /dev/null is not a directory, so no file can be created beneath it. The path is set before
    // the course opens.
    world().system<DataFolder>().path = "/dev/null/nowhere";
    openCourse("Classic");
    standAt({0, 20, 0});
    ASSERT_TRUE(runUntil([&] { return rules->CheckGround(); }));
    runFor(0.6f);
    standAt({0, 2, 0});
    ASSERT_TRUE(runUntil([&] { return rules->CheckGround(); }));
    // The 0.6 seconds of the first landing must not count: with them the total would be 1.5 and
    // the picture already shown. Another 0.2 makes 1.1 seconds since the second landing.
    runFor(0.9f);
    EXPECT_FALSE(isShown("Screenshot"));
    runFor(0.2f);
    ASSERT_TRUE(isShown("Screenshot"));
    EXPECT_EQ(text("Photo/Feet"), fmt::format("{}\n FEET", rules->highscore));
    EXPECT_EQ(hub->gameplay.screenshotrawimg->picture.get()->width, 1280);

    runFor(1.5f);
    standAt({0, 30, 0});
    EXPECT_FALSE(runUntil([] { return isShown("Screenshot"); }, 5)) << "there is one picture in a run";
}

} // namespace
} // namespace toehold
