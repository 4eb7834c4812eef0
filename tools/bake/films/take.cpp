/*
 * Plays a take in a world of its own and films it. The constructor opens the scene, adds the cast,
 * switches off behaviours other than particle systems and runs the lead-in; from then on the
 * caller moves time on with advance(). Each advance gives the cues that are due, moves the objects
 * that cues set in motion, steps the world and poses the camera. Studio keeps a reference to its
 * Take, which must outlive it.
 */
#include "films/take.h"

#include "animation/animator.h"
#include "graphics/camera.h"
#include "graphics/particle_system.h"
#include "scene/scenes.h"
#include "ui/canvas.h"

namespace toehold::bake {
namespace {

/// The Bézier curve of the points, travelled so that it starts and ends slowly but never quite stands still.
Vec3 glide(std::vector<Vec3> points, float share) {
    // The plain share keeps a weight of 0.3, so that much speed is left at both ends: 0.25 becomes
    // 0.3 * 0.25 + 0.7 * 0.156, about 0.18.
    share = blend(clamp01(share), glm::smoothstep(0.0f, 1.0f, share), 0.7f);
    // Each round blends neighbours and drops the last point until one is left, so there must be a
    // point to begin with.
    for (; points.size() > 1; points.pop_back())
        for (size_t i = 0; i + 1 < points.size(); ++i) points[i] = blend(points[i], points[i + 1], share);
    return points.front();
}

void stopTheRules() {
    for (const Object* root : world().roots())
        for (const Handle<Behaviour>& rule : root->getAllInChildren<Behaviour>())
            if (!rule.as<ParticleSystem>()) rule->setEnabled(false);
}

/// At least one.
std::vector<Object*> allNamed(const std::string& name) {
    std::vector<Object*> matches;
    for (const Object* root : world().roots())
        root->visit([&](Object& object) {
            if (object.name == name) matches.push_back(&object);
        });
    if (matches.empty()) throw std::runtime_error("a take names \"" + name + "\", which is not in it");
    return matches;
}

} // namespace

void Take::describe(Fields& f) {
    f("name", name)("scene", scene)("around", around)("cast", cast)("cues", cues)
        .required("eye", eye)
        .required("target", target);
    f("fieldOfView", fieldOfView)("shadowDistance", shadowDistance)("transparent", transparent);
    f("leadIn", leadIn)("seconds", seconds)("caption", caption);
    if (eye.empty() || target.empty()) f.source().fail("the eye and the target need a point each");
    // giveCues goes through the cues once, forwards, so they must be in order of time. Cues of the
    // same time keep their order in the list.
    std::ranges::stable_sort(cues, {}, &Cue::at);
}

Studio::Studio(const Take& take) : take_(take), time_(-take.leadIn) {
    scenes().changed.subscribe(&scenes(), stopTheRules);
    if (!take.scene.empty()) scenes().open(take.scene);
    for (const Handle<Canvas>& canvas : world().findAll<Canvas>())
        if (canvas->space == Canvas::Space::screen) canvas->setEnabled(false);
    if (!take.around.empty()) origin_ = allNamed(take.around).front()->position();
    const Handle<Object> stage = world().create("Cast");
    stage->setPosition(origin_);
    for (const Template& member : take.cast) world().spawn(member, stage);
    // The cast came after the scene was opened, so its behaviours have to be stopped separately.
    stopTheRules();

    camera_ = world().create("Studio camera")->add<Camera>([&](Camera& camera) {
        camera.depth = std::numeric_limits<int>::max();
        camera.fieldOfView = take.fieldOfView;
        camera.shadowDistance = take.shadowDistance;
        camera.transparent = take.transparent;
        camera.farClip = 2000;
    });
    // Gives the cues of time 0 and poses the camera. The last step of the lead-in is cut short to
    // land on 0: 0.05 seconds run as 0.033 and 0.017.
    advance(0);
    while (time_ < 0) advance(std::min(-time_, 1 / 30.0f));
}

void Studio::advance(float seconds) {
    time_ += seconds;
    giveCues();
    for (const auto& [mover, velocity] : movers_) mover->setPosition(mover->position() + velocity * seconds);
    if (seconds > 0) world_.step(seconds);
    const float share = take_.seconds > 0 ? time_ / take_.seconds : 0;
    const Vec3 eye = glide(take_.eye, share);
    camera_->object().setPose(origin_ + eye, lookRotation(glide(take_.target, share) - eye));
}

void Studio::giveCues() {
    // Cues at 0 are given when the lead-in starts, so that what they set off is under way in the
    // first picture.
    for (; nextCue_ < take_.cues.size() && take_.cues[nextCue_].at <= std::max(time_, 0.0f); ++nextCue_) {
        const Take::Cue& cue = take_.cues[nextCue_];
        for (Object* subject : allNamed(cue.object)) {
            if (cue.show) subject->setActive(*cue.show);
            if (!cue.play.empty()) subject->get<Animator>()->crossFade(cue.play, 0.2f);
            if (!isZero(cue.velocity)) movers_.emplace_back(subject, cue.velocity);
        }
    }
}

} // namespace toehold::bake
