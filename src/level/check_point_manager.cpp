/*
 * Runs a chain of timed checkpoints with a single trigger zone that is moved from point to point.
 * An entry into the zone comes back through OnTrigger and advances CurrentCheckPoint, which marks
 * the point just reached, refills the countdown and moves the zone on. The frame update drains
 * that countdown until it ends in a loss, or until the index equals the number of checkpoints and
 * the course is complete. Both endings set pause, which stops the clock.
 */
#include "level/check_point_manager.h"

#include "data/zelk.h"
#include "level/check_point_trigger.h"
#include "level/game_manager.h"
#include "physics/physics.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(CheckPointManager);

void CheckPointManager::_checkpoint::describe(Fields& f) {
    f("time", time).required("point", point);
    // Timer divides by this value to find the countdown's colour, so zero is refused here.
    if (time < 1) f.source().fail("a checkpoint needs a time of at least one second");
}

void CheckPointManager::describe(Fields& f) {
    f("SnapPointsToGround", SnapPointsToGround)("CheckPoints", CheckPoints)("trigger", trigger);
    f("SpawnPoint", SpawnPoint)("CheckPointEffect", CheckPointEffect)("Startcolor", Startcolor)("Endcolor", Endcolor);
}

void CheckPointManager::onStart() {
    manager = GameManager::ins;
    checkpointtext = manager->gameplay.highscoretext;
    timertext = manager->gameplay.timeText;
    trigger->OnTrigger.subscribe(this, &CheckPointManager::OnPlayerReachCheckPoint);
    SpawnPoint->setActive(false);
    AssignCheckPoint(0);
    if (SnapPointsToGround) SnapPointstoGround();
}

void CheckPointManager::SnapPointstoGround() {
    constexpr float deepestSnap = 10'000; // metres: more than any course is tall
    // A point with no ground beneath it keeps its place.
    for (const _checkpoint& each : CheckPoints)
        if (const Hit ground = physics().ray(each.point->position(), axis::down, deepestSnap))
            each.point->setPosition(ground.point);
}

void CheckPointManager::AssignCheckPoint(int next) {
    if (next != 0) SetSpawnPoint(next - 1);
    CurrentCheckPoint = next;
    checkpointtext->text = fmt::format("{}/{}", next, CheckPoints.size());
    // With five checkpoints, reaching the last one makes next 5, an index that does not exist, so
    // this must return before the lookups below. An empty list completes at once.
    if (next >= std::ssize(CheckPoints)) return OnGameComplete();
    trigger->object().setPosition(checkpoint(next).point->position() + Vec3(0, 0.5f, 0));
    timer = static_cast<float>(checkpoint(next).time);
}

void CheckPointManager::SetSpawnPoint(int i) {
    const Vec3 point = checkpoint(i).point->position();
    world().spawn(CheckPointEffect, point + axis::up)->destroyAfter(3);
    SpawnPoint->setActive(true);
    SpawnPoint->setPosition(point + Vec3(0, 0.05f, 0));
}

Vec3 CheckPointManager::GetCheckPointPosition() const {
    return CurrentCheckPoint > 0 ? checkpoint(CurrentCheckPoint - 1).point->position() : Vec3(0);
}

void CheckPointManager::onFrame() {
    // A player who skipped a checkpoint on the way to the top has still won: the clock must not run out on the ending.
    if (!pause && !manager->Pause) Timer();
}

void CheckPointManager::Timer() {
    // The clamp makes the end land on exactly zero, which the comparison below relies on.
    timer = std::max(timer - deltaTime(), 0.0f);
    if (timer == 0) OnTimerEnd();
    timertext->text = Zelk::TimeFormat(timer);
    timertext->color =
        Zelk::GetGradientColor(Startcolor, Endcolor, timer / static_cast<float>(checkpoint(CurrentCheckPoint).time));
}

void CheckPointManager::OnTimerEnd() {
    // Keeps onFrame from calling Timer again, so the loss is reported once.
    pause = true;
    manager->OnBabyModeGameLose();
}

void CheckPointManager::OnGameComplete() {
    timertext->object().parent()->setActive(false);
    trigger->object().setActive(false);
    // CurrentCheckPoint may now equal the list's size, and a further Timer call would index past
    // its end.
    pause = true;
}

} // namespace toehold
