/*
 * Plays one run through a course's moving dangers and helpers, checking each with timed waits and
 * screenshots. A first launch only picks the character; the second plays the run with it. The
 * scenes then follow one another in a single run, so each begins where the one before left the
 * player. Only the later ones steer, through the one Autopilot that play creates; the earlier ones
 * just watch the world.
 */
#include "core/picture.h"
#include "data/data.h"
#include "data/pdata.h"
#include "graphics/camera.h"
#include "level/birds/pirro_bird.h"
#include "level/objects/dyanamic_objects_script.h"
#include "level/objects/object_falling_script.h"
#include "playtest/course_run.h"
#include "playtest/scenario.h"

#include <set>

namespace toehold::playtest {
namespace {

const GameLaunch playground{.scene = "Playground"};

/// Leaves a profile behind in which the character with the monster form is chosen.
void prepareProfile(Playtest& test) {
    // The character list can only be read from a running game, so this launch comes before the
    // choice. The name must be in the list, since its position there becomes the stored index.
    test.launch(playground);
    const std::vector<DATA::_Character>& characters = DATA::Instance()->characters;
    PDATA::Character =
        static_cast<int>(std::ranges::find(characters, "Grumbo", &DATA::_Character::_name) - characters.begin());
}

// Waits for the change itself before looking for either form: isOnly(false) already holds for a
// player who has not changed yet, so the last wait means something only after the monster was
// seen.
void watchTheChange(Playtest& test) {
    const auto isChanging = [&] { return test.isShown("Player/Change"); };
    const auto isOnly = [&](bool monster) {
        return test.isShown("Player/Monster") == monster && test.isShown("Player/Body") != monster && !isChanging();
    };
    test.waitFor("the change to begin", isChanging, 5);
    test.wait(0.4f);
    test.shot("changing");
    test.waitFor(
        "the monster", [&] { return isOnly(true); }, 1);
    test.wait(1);
    test.shot("monster");
    test.waitFor(
        "the change back", [&] { return isOnly(false); }, 20);
}

// The predicate does more than test: it stores the object it found in thing, and the final wait
// follows that same object until it turns inactive.
void watchSomethingFall(Playtest& test) {
    const Handle<ObjectFallingScript> sky = world().find<ObjectFallingScript>();
    Handle<Object> thing;
    test.waitFor(
        "something to fall into view",
        [&] {
            for (const ObjectFallingScript::_FallingObjes& falling : sky->fallobjects) {
                // A point behind the camera can project onto the screen as well, hence the test of
                // z. The rest is a circle around (0.3, 0.6): a thing at (0.5, 0.6) is 0.2 away and
                // counts, one at (0.6, 0.6) does not.
                const Vec3 seen = Camera::main()->worldToViewport(falling.trans->position());
                if (seen.z > 0 && distance(Vec2(seen), Vec2(0.3f, 0.6f)) < 0.25f) thing = falling.trans;
            }
            return thing != nullptr;
        },
        40);
    test.shot("falling");
    test.waitFor(
        "it to be gone", [&] { return !thing->isActive(); }, 5);
}

void watchABirdLand(Playtest& test) {
    test.waitFor(
        "a bird to land",
        [] {
            // The bird's own flags are not enough; there must also be ground where it sits.
            return std::ranges::any_of(world().findAll<pirro_Bird>(), [](const Handle<pirro_Bird>& bird) {
                return bird->onGround && !bird->flying && Climber::groundAt(bird->object().position(), 0.2f, 0.2f);
            });
        },
        60);
    test.shot("bird");
}

void getRunOver(Autopilot& pilot) {
    Playtest& test = pilot.test();
    const Vec3 road = test.object("Road").position();
    // Within 0.6 of the road's position the direction becomes zero, so the player stands there and
    // waits for the car instead of walking back and forth over the point.
    const auto towardsRoad = [&] { return distance(Climber::position(), road) > 0.6f ? pilot.towards(road) : Vec3(0); };
    test.check(pilot.steerUntil(towardsRoad, Climber::isStunned, 15), "the car to knock the player down");
    pilot.hands().liftAll();
    test.wait(1);
    test.shot("run-over");
    test.waitFor("the player to get up", Climber::isStanding, 20);
}

/// Rides to the end, and checks in every frame that neither the ride nor its rider jerks.
void takeRide(Autopilot& pilot, const std::string& name) {
    Playtest& test = pilot.test();
    const Handle<DyanamicObjectsScript> ride = test.object(name).getInChildren<DyanamicObjectsScript>();
    const Vec3 start = ride->object().position(), end = ride->TargetPoint->position();
    // The movement expected in one frame at constant speed. For example, 10 m in 5 s at 60 frames
    // a second gives about 0.033 m.
    const Vec3 eachFrame = (end - start) / ride->TargetReachTime * test.frameTime();
    const auto gone = [&] { return distance(start, ride->object().position()) / distance(start, end); };

    pilot.follow({findRoute(&test.object(name)).front()});
    pilot.hands().liftAll();
    test.wait(0.6f);
    test.shot(name + "-aboard");
    pilot.hands().tap("RideButton");

    // Measuring starts after a tenth of the way and ends at nine tenths, so setting off and
    // arriving are not held to the constant speed.
    test.waitFor("the ride to be under way", [&] { return gone() > 0.1f; });
    for (const float until : {0.5f, 0.9f}) {
        while (gone() < until) {
            const Vec3 before = Climber::position();
            test.step();
            // Compares whole vectors, so a sideways or vertical slip counts as much as a change of
            // speed.
            const float jerk = distance(Climber::position() - before, eachFrame);
            test.check(jerk < 0.002f, fmt::format("the rider to move evenly, not {:.4f} m off", jerk));
            test.check(Climber::isStanding(), "the rider to stay on its feet");
        }
        test.shot(name);
    }
    test.waitFor("the gates to open", [&] { return !ride->doorlock->isActive(); });
    // The position is local, relative to the ride that carries the player, so it shows drift on
    // board however far the ride has travelled.
    test.check(distance(Climber::object().localPosition(), Vec3(0, 0.627f, 0)) < 0.05f, "the rider to stay in place");
}

void checkRecordPicture(Playtest& test) {
    test.waitFor("the record's card", [&] { return test.isShown("Screenshot"); });
    test.wait(0.4f);
    test.shot("record");
    test.check(test.text("Photo/Feet").ends_with("\n FEET"), "the card to give the height");
    test.waitFor(
        "the card to go", [&] { return !test.isShown("Screenshot"); }, 2);

    const std::filesystem::path file = test.dataFolder() / "Screenshotqq.jpg";
    // These two bytes open a JPEG stream, so a picture in another format under this name fails
    // here.
    test.check(readFile(file).starts_with("\xff\xd8"), "a JPG file");
    const Picture picture = Picture::read(file);
    test.check(picture.width == 1280 && picture.height == 720, "a picture of 1280 by 720 pixels");
    std::set<int> shades;
    // Each channel is cut to 8 levels, which gives at most 512 shades. A pixel of (200, 100, 50)
    // becomes 6 * 64 + 3 * 8 + 1 = 409. Slight noise in a blank picture thus adds few shades.
    for (const Picture::Pixel& pixel : picture.pixels)
        shades.insert(pixel.r / 32 * 64 + pixel.g / 32 * 8 + pixel.b / 32);
    test.check(shades.size() > 40, "the picture to have a scene's many colours");
}

void play(Playtest& test) {
    prepareProfile(test);
    test.launch(playground);
    Autopilot pilot(test);
    beginRun(pilot);
    watchTheChange(test);
    watchSomethingFall(test);
    watchABirdLand(test);
    getRunOver(pilot);

    const Route bounce = findRoute(&test.object("Bounce"));
    pilot.follow({bounce.front()});
    test.shot("pad");
    pilot.follow({bounce.back()});
    takeRide(pilot, "Lift");
    checkRecordPicture(test);
    takeRide(pilot, "Balloon");
    pilot.follow(findRoute(&test.object("Top")));
    test.waitFor("both rides to be back", [] {
        return std::ranges::none_of(world().findAll<DyanamicObjectsScript>(), &DyanamicObjectsScript::isMoving);
    });
    // Leaving a ride must also undo the parenting, or the player would be carried along when it
    // moves again.
    test.check(!Climber::object().parent(), "the rider to be let go");
}

const bool registered =
    registerScenario({"hazards", "meets a pad, two rides, a car, falling things, birds and the monster", play});

} // namespace
} // namespace toehold::playtest
