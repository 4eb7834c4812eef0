/*
 * Checks the player's rules in a Classic course: height and high score, the character and pad
 * sound tables, and being knocked down. The fixture opens the course in its constructor, and tests
 * that need a fresh player open it again. hoverAt() fixes the player at a height, while isIn() and
 * isStunned() read the state that StunPlayer() brings about.
 */
#include "animation/animator.h"
#include "character/controller/cs_player_controller.h"
#include "level/course_test.h"
#include "physics/rigid_body.h"

namespace toehold {
namespace {

class PlayerRules : public CourseTest {
protected:
    PlayerRules() { openCourse("Classic"); }

    void hoverAt(float height) {
        // A kinematic body isn't pulled down, and x = 70 is beyond the floor, which ends at 50, so
        // the height stays as set.
        player->get<RigidBody>()->setKinematic(true);
        player->setPosition({70, height, 0});
        step();
    }
    bool isIn(std::string_view state) const { return player->get<Animator>()->targetState().isName(state); }
    bool isStunned() const { return player->get<Pellor::Controller::CSPlayerController>()->isStunned; }
};

TEST_F(PlayerRules, HeightIsShownInFeetAndTheBestIsKeptOnlyUntilARunIsFinished) {
    // A unit counts as 3 feet and fractions are cut towards zero: 33.4 gives 100.2 and shows 100,
    // -0.2 gives -0.6 and shows 0, -0.5 gives -1.5 and shows -1.
    for (const auto& [height, shown] : {std::pair{33.4f, "100feet"}, {-0.2f, "0feet"}, {-0.5f, "-1feet"}}) {
        hoverAt(height);
        EXPECT_EQ(text("Gameplay/Height"), shown);
    }
    EXPECT_EQ(text("Gameplay/Best"), "100");
    rules->SaveHighScore();
    rules->SaveHighScore();
    EXPECT_EQ(PDATA::Highscore(), 100);
    EXPECT_EQ(PDATA::TotalFeetDitance(), 100);

    // Once a speedrun time is stored, the 150 feet reached at 50 leave the best at 100 but still
    // add to the total, making 250.
    PDATA::speedrun = 400;
    openCourse("Classic");
    hoverAt(50);
    rules->SaveHighScore();
    EXPECT_EQ(PDATA::Highscore(), 100);
    EXPECT_EQ(PDATA::TotalFeetDitance(), 250);
}

TEST_F(PlayerRules, IdsOutsideTheirTablesAreLoggedAndDoNoHarm) {
    const log::Recorder log;
    const std::string first = rules->CurrentCharacter->name;
    rules->LoadThisCharacter(1);
    EXPECT_NE(rules->CurrentCharacter->name, first);
    for (const int id : {-1, 999}) {
        rules->LoadThisCharacter(id);
        EXPECT_EQ(rules->CurrentCharacter->name, first);
        // Nor does a second launch add to the first.
        rules->AddBouceForce(12, id);
        EXPECT_FLOAT_EQ(player->get<RigidBody>()->velocity.y, 12);
    }
    EXPECT_EQ(log.count("there is no character"), 2);
    EXPECT_EQ(log.count("there is no bounce pad sound"), 2);
}

TEST_F(PlayerRules, AHitThrowsThePlayerAwayFromTheAttackerUntilItHasStoodUp) {
    for (const auto& [side, fall, stand] :
         {std::tuple{1.0f, "backcarcrash", "skyfacingstand"}, {-1.0f, "frontcarcrash", "groundfacingstand"}}) {
        openCourse("Classic");
        const Handle<Object> car = world().create("Car");
        // With side 1 the car is 2 units ahead on +z, so the throw is 7 up and 7 towards -z.
        car->setPosition(player->position() + Vec3(0, 1, side * 2));
        rules->StunPlayer(AtteckType::Car, *car, 2);
        EXPECT_THAT(player->get<RigidBody>()->velocity, IsNear(Vec3(0, 7, -side * 7), 1e-3f));
        runFor(1.9f);
        EXPECT_TRUE(isIn(fall) && isStunned());
        EXPECT_LT(player->position().z * side, -3);
        runFor(0.5f);
        EXPECT_TRUE(isIn(stand) && isStunned());
        EXPECT_TRUE(runUntil([&] { return !isStunned(); }, 2));
        EXPECT_TRUE(runUntil([&] { return isIn("Grounded"); }, 1));
    }
}

TEST_F(PlayerRules, ASecondHitIsNotCutShortByTheFirst) {
    const Handle<Object> bear = world().create("Bear");
    rules->StunPlayer(AtteckType::Animal, *bear, 2);
    runFor(3.5f);
    rules->StunPlayer(AtteckType::Animal, *bear, 2);
    // Five seconds after the first hit, the second has run 1.5 of its 2, so nothing left over from
    // the first may end it.
    runFor(1.5f);
    EXPECT_TRUE(isStunned());
}

} // namespace
} // namespace toehold
