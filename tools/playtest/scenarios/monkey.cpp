/*
 * Drops the character at random places along a course's route, feeds it random input there and
 * then requires that ordinary moves can still get it away. For each place pester() launches the
 * scene afresh, follows a shortened route with the autopilot, lets thrash() loose and asks
 * canGoOn() for the verdict. Meanwhile a Watchdog looks at the character and the camera before
 * each frame and fails the test if either is where it can't be. The random choices are drawn from
 * the playtest's own generator, which these functions share through test.random().
 */
#include "core/log.h"
#include "graphics/camera.h"
#include "graphics/third_person_follow.h"
#include "graphics/virtual_camera.h"
#include "input/input.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "playtest/course_run.h"
#include "playtest/scenario.h"

// Random input on the courses, from places all along their routes. monkey_menus.cpp does the same in the menus.
namespace toehold::playtest {
namespace {

constexpr float burstTime = 15; ///< seconds of random input from each place

// JumpButton fills four of the ten entries, so a draw by index lands on it four times as often as
// on any other button.
constexpr const char* buttons[] = {"JumpButton",   "JumpButton",  "JumpButton",     "JumpButton", "RollButton",
                                   "CrouchButton", "CrawlButton", "InteractButton", "DropButton", "ZoomButton"};

/// Fails the playtest in the frame in which the character or the camera is somewhere that it can't be.
class Watchdog final : public Tracked {
public:
    // The first look() compares with the position and the fall count taken here, so the character
    // must already be in the scene.
    explicit Watchdog(Playtest& test) : test_(test), last_(Climber::position()), falls_(Climber::fallsInWater()) {
        test.beforeFrame.subscribe(this, &Watchdog::look);
    }

private:
    void look() {
        const Vec3 feet = Climber::position(), eye = Camera::main()->object().position();
        test_.check(isFinite(feet) && isFinite(Climber::velocity()) && isFinite(eye), "finite positions");

        // The camera is held to the same layers that its own follow component treats as obstacles.
        const LayerMask walls = GameManager::ins->cam->get<ThirdPersonFollow>()->obstacles;
        forbid(physics().overlap(Capsule::sphere(eye, 0.05f), {walls, Triggers::Ignore}), cameraInside_, 0.1f,
               "the camera");
        // Moves that carry the body over an edge brush it for a moment.
        const Vec3 hips = axis::up * 0.3f;
        // The ball below has a radius of 0.08 and its centre 0.3 above the feet, so it spans
        // heights from 0.22 to 0.38 and doesn't touch the floor underfoot. While the character's
        // collider is off, the body may overlap for 2 s instead of 0.3 s.
        const Filter solids = Climber::solids();
        const bool collides = Climber::object().get<Collider>()->enabled();
        forbid(physics().overlap(Capsule::sphere(feet + hips, 0.08f), solids), bodyInside_, collides ? 0.3f : 2,
               "the character");

        // True just in the frame in which the fall count changes. The leap from the sea back to
        // the start must not be taken for a drop through a floor.
        const bool respawned = std::exchange(falls_, Climber::fallsInWater()) != Climber::fallsInWater();
        // The ray joins the hips of the last frame to those of this one, so it finds a floor that
        // was crossed between the two, however fast the fall. A normal with y above 0.7 leans less
        // than about 46° from upright, which leaves walls out.
        if (collides && !respawned && feet.y < last_.y)
            if (const Hit floor = physics().ray(last_ + hips, feet - last_, distance(feet, last_), solids);
                floor.normal.y > 0.7f)
                test_.fail("the character passed through " + floor.collider->object().path());
        last_ = feet;
    }

    void forbid(const std::vector<Handle<Collider>>& around, float& since, float grace, const std::string& who) const {
        // One clear frame starts the count again. With frames of 0.04 s and a grace of 0.1 s, the
        // third overlapping frame in a row brings it to 0.12 and fails. An empty list gives 0,
        // which is below each grace in use, so front() is read just when there is a collider.
        since = around.empty() ? 0 : since + deltaTime();
        if (since > grace) test_.fail(who + " is inside " + around.front()->object().path());
    }

    Playtest& test_;
    Vec3 last_;
    int falls_;
    float cameraInside_ = 0, bodyInside_ = 0; ///< seconds
};

Vec3 anyDirection(Random& random) { return fromYaw(random.between(0, 360)) * axis::forward; }

bool isPlayable(const Playtest& test) { return test.isShown("Gameplay"); }

void thrash(Autopilot& pilot) {
    Playtest& test = pilot.test();
    Random& random = test.random();
    // Ends early once the gameplay panel goes, as when the run is won or lost.
    for (const float end = now() + burstTime; now() < end && isPlayable(test);) {
        // Half the time it keeps its heading, or it would never get to grips with anything.
        const Vec3 heading = random.below(2) ? Climber::object().forward() : anyDirection(random);
        // Three times in four the stick is pushed fully, otherwise by a random part. The facing is
        // drawn apart from the heading, so the character also moves sideways and backwards to it.
        const Vec3 stick = heading * (random.below(4) ? 1 : random.unit()), facing = anyDirection(random);
        const char* button = buttons[random.below(std::ssize(buttons))];
        const bool held = random.below(4) == 0;
        held ? pilot.hands().hold(button) : pilot.press(button);
        if (random.below(8) == 0) input().moveMouse(input().mousePosition(), {0, random.between(-400, 400)});
        if (random.below(12) == 0) pilot.hands().strike(Key::F);

        for (const float until = now() + random.between(0.03f, 0.7f); now() < until && isPlayable(test);)
            pilot.steer(stick, facing);
        // Reached after a press as well as a hold, so that no button stays down into the next
        // choice.
        pilot.hands().release(button);
        if (random.below(25) == 0) {
            for (int presses = 0; presses < 2; ++presses) pilot.hands().strike(Key::Escape);
            pilot.hands().liftAll(); // the pause has taken the controls from under the fingers
        }
    }
}

/// Whether ordinary play gets the character back on its feet, and then away from where it is.
bool canGoOn(Autopilot& pilot) {
    Playtest& test = pilot.test();
    // Where it first stood again. Sliding or falling far doesn't count as getting away, since the
    // 4 units are measured from here.
    std::optional<Vec3> stood;
    const auto isFree = [&] {
        if (!isPlayable(test)) return true; // the run was won or lost
        if (!stood && Climber::isStanding()) stood = Climber::position();
        return stood && distance(*stood, Climber::position()) > 4;
    };
    const char* const waysOut[] = {"JumpButton", "DropButton", "CrawlButton", "JumpButton", "InteractButton"};
    for (int tries = 0; tries < 80; ++tries) {
        const Vec3 direction = anyDirection(test.random());
        // Off its feet, the character tries the five ways out in turn. On its feet it jumps on odd
        // tries and just walks on even ones, so that a jump can't spoil each attempt.
        if (!Climber::isStanding()) pilot.press(waysOut[tries % 5]);
        else if (tries % 2) pilot.press("JumpButton");
        if (pilot.steerUntil([&] { return direction; }, isFree, 1.5f)) return true;
    }
    return false;
}

void pester(Playtest& test, const std::string& scene, int places, const std::string& part = "") {
    for (int place = 0; place < places; ++place) {
        test.launch({.scene = scene});
        Autopilot pilot(test);
        pilot.mostRetries = 10;
        beginRun(pilot);
        Route route = findRoute(part.empty() ? nullptr : &test.object(part));
        // Splits the route into equal stretches and picks a point within one. For place 3 of 20
        // and a draw of 0.5 the share is 0.175, so a route of 50 waypoints is cut to 8. The max
        // keeps the first waypoint when the product is below 1.
        const float share = (static_cast<float>(place) + test.random().unit()) / static_cast<float>(places);
        route.resize(std::max<size_t>(1, static_cast<size_t>(share * static_cast<float>(route.size()))));

        // Made before the climb, so that it watches that too, and gone at the end of the pass,
        // before the next launch.
        const Watchdog watchdog(test);
        pilot.follow(route);
        thrash(pilot);
        test.check(canGoOn(pilot), "a way out of where the random input led");
    }
    log::info("{}: {} s of random input from {} places", scene, static_cast<float>(places) * burstTime, places);
}

void play(Playtest& test) {
    const std::vector<std::string>& arguments = test.options().arguments;
    // Without arguments the runs below visit 20 + 10 + 10 places for up to 15 s each, which makes
    // the ten minutes in the description.
    if (!arguments.empty()) return pester(test, arguments[0], 20, arguments.size() > 1 ? arguments[1] : "");
    pester(test, "ClassicGameMod", 20);
    pester(test, "BabyMod", 10);
    pester(test, "ClimbingGym", 10, "LedgeStations");
}

const bool registered =
    registerScenario({"monkey", "[SCENE [OBJECT]]: ten minutes of random input all along the courses", play});

} // namespace
} // namespace toehold::playtest
