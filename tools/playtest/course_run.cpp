/*
 * Carries a pilot through the start of a run, a deliberate fall and the ending, checking the
 * game's state on the way. Each passage acts through the pilot or its hands, then waits until the
 * game shows the result. The fall is proved by the character's count of falls, and the ending by
 * the panels shown, the video's progress and a timer that has stopped.
 */
#include "playtest/course_run.h"

#include "level/game_manager.h"
#include "ui/canvas.h"
#include "video/video_player.h"

namespace toehold::playtest {
namespace {

/// The level direction in which the open sea is nearest.
Vec3 wayToTheSea() {
    // Widening the ring by 1 m at a time makes the first direction found the nearest, to within a
    // metre.
    for (float reach = 3; reach < 60; reach += 1)
        for (float yaw = 0; yaw < 360; yaw += 20) {
            const Vec3 direction = fromYaw(yaw) * axis::forward;
            const auto isOpen = [&](float distance) {
                const Vec3 over = Climber::position() + direction * distance;
                // The sweep ends at a height of -2 wherever the character stands: from a height of
                // 5 it reaches 7 m down.
                return !Climber::groundAt(over, 3, over.y + 2);
            };
            // Three open points in a row, such as 3, 6 and 9 m, keep a narrow gap from passing for
            // the sea. `roomAhead` returns the limit itself when nothing is in the way, so the
            // exact comparison holds.
            if (isOpen(reach) && isOpen(reach + 3) && isOpen(reach + 6) &&
                Climber::roomAhead(direction, reach) == reach)
                return direction;
        }
    return axis::back;
}

} // namespace

void beginRun(Autopilot& pilot) {
    Playtest& test = pilot.test();
    if (GameManager::ins->mod == GameMod::Baby) pilot.hands().tap("HowToPlay/Okay");
    test.waitFor("the character to be playable", [&] { return test.isShown("Gameplay") && Climber::isStanding(); });
}

void fallInWater(Autopilot& pilot) {
    const int falls = Climber::fallsInWater();
    const auto isWet = [&] { return Climber::fallsInWater() > falls; };
    // A jump may end on another ledge instead, so each try looks for the sea afresh from where the
    // character now is.
    for (int tries = 0; tries < 12 && !isWet(); ++tries) {
        const Vec3 direction = wayToTheSea();
        if (pilot.takeOffFor(Climber::position() + direction * 60.0f))
            pilot.steerUntil([&] { return direction; }, [&] { return isWet() || Climber::isGrounded(); }, 15);
        pilot.restUntil([&] { return isWet() || Climber::isStanding(); }, 15);
    }
    pilot.test().check(isWet(), "to fall into the sea");
    pilot.restUntil([] { return false; }, 0.1f);
}

void finishRun(Autopilot& pilot) {
    Playtest& test = pilot.test();
    pilot.hands().tap("EndButton");
    // Kept to show at the end that the clock stood still throughout the ending.
    const float finalTime = GameManager::ins->timer;

    // Going back and forth must not bring the run, or its end button, to life again.
    pilot.hands().strike(Key::Escape);
    pilot.hands().strike(Key::Escape);
    test.check(!test.isShown("Gameplay") && !test.isShown("Pause"), "the back key to do nothing during the ending");

    test.waitFor("the win panel", [&] { return test.isShown("Win"); });
    const Handle<VideoPlayer> video = test.object("Goal/Ending").get<VideoPlayer>();
    test.waitFor(
        "half of the video", [&] { return video->isPlaying() && video->frame() > video->frameCount() / 2; }, 30);
    test.check(!test.isShown("Win/FullScreen"), "the win screen to wait for the video's end");
    test.shot("ending");

    test.waitFor(
        "the win screen",
        [&] { return test.isShown("Win/FullScreen") && GameManager::ins->winPanel.group->alpha == 1; }, 30);
    test.shot("win");
    test.checkEqual(GameManager::ins->timer, finalTime, "the run's time after the ending");
}

} // namespace toehold::playtest
