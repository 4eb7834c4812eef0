/*
 * Keeps a pool of birds, made once at the start, and switches them on and off around the camera.
 * One routine wakes each second to bring in at most one bird and to consider one for putting away;
 * another keeps the lists of landing places up to date, spreading its checks over many frames.
 * Birds ask for a place with "BirdFindTarget" and are sent there with "FlyToTarget". Pausing and
 * fleeing go out as messages to active birds only. The camera, the pool and the two target lists
 * are shared by all of this.
 */
#include "level/birds/pirro_bird_controller.h"

#include "core/log.h"
#include "graphics/camera.h"
#include "level/birds/bird_tags.h"
#include "physics/collider.h"
#include "physics/physics.h"
#include "scene/component_registry.h"

namespace toehold {
namespace {

Random& dice() { return world().random(); }

// The list must not be empty, since an index is drawn from its size.
const Object& anyOf(const std::vector<Handle<Object>>& objects) { return *objects[dice().below(int(objects.size()))]; }

} // namespace

TOEHOLD_COMPONENT(pirro_BirdController);

void pirro_BirdController::describe(Fields& f) {
    f("idealNumberOfBirds", idealNumberOfBirds)("maximumNumberOfBirds", maximumNumberOfBirds);
    f("currentCamera", currentCamera)("unspawnDistance", unspawnDistance)("highQuality", highQuality);
    f("collideWithObjects", collideWithObjects)("groundLayer", groundLayer)("targetLayers", targetLayers);
    f("birdScale", birdScale)("robin", robin)("blueJay", blueJay)("cardinal", cardinal)("chickadee", chickadee);
    f("sparrow", sparrow)("goldFinch", goldFinch)("crow", crow);
}

void pirro_BirdController::listen(Messages& m) {
    m.on("BirdFindTarget", this, &pirro_BirdController::BirdFindTarget);
    m.on("FeatherEmit", this, &pirro_BirdController::FeatherEmit);
}

void pirro_BirdController::onStart() {
    if (!currentCamera) currentCamera = Camera::main();
    // Stays at least one below the maximum, so there is room for the occasional extra bird: with a
    // maximum of 10, an ideal of 15 becomes 9.
    idealNumberOfBirds = std::min(idealNumberOfBirds, maximumNumberOfBirds - 1);
    const std::pair<bool, const char*> kinds[] = {{robin, "pirro_robin"},       {blueJay, "pirro_blueJay"},
                                                  {cardinal, "pirro_cardinal"}, {chickadee, "pirro_chickadee"},
                                                  {sparrow, "pirro_sparrow"},   {goldFinch, "pirro_goldFinch"},
                                                  {crow, "pirro_crow"}};
    for (const auto& [wanted, name] : kinds)
        if (wanted) myBirdTypes.push_back(name);
    // Returning here leaves the pool empty, and the routine that runs each second checks for that
    // before it touches a bird.
    if (!currentCamera || myBirdTypes.empty()) {
        log::warn("{} has no camera or no kind of bird, so there will be no birds", object().path());
        return;
    }
    fillPools();
    for (const char* tag : {birdTags::groundTarget, birdTags::perchTarget})
        for (const Handle<Object>& target : world().findAllTagged(tag))
            if (distanceToCamera(*target) < unspawnDistance) addTarget(*target);
}

void pirro_BirdController::fillPools() {
    const auto pooled = [&](const std::string& name, float scale) {
        return world().spawn(Template::named("birds/" + name), &object(), [&](Object& copy) {
            copy.setActive(false);
            copy.setPose(Vec3(0), noRotation);
            copy.setLocalScale(copy.localScale() * scale);
        });
    };
    for (int i = 0; i < maximumNumberOfBirds; ++i) {
        const std::string& kind = myBirdTypes[dice().below(int(myBirdTypes.size()))];
        myBirds.push_back(pooled(highQuality ? kind + "HQ" : kind, birdScale));
        myBirds.back()->send("SetController", Handle<pirro_BirdController>(this));
    }
    // The emitters keep their own size, whatever `birdScale` is.
    for (Handle<Object>& emitter : featherEmitters) emitter = pooled("featherEmitter", 1);
}

void pirro_BirdController::onEnable() {
    // Both routines wait before their first work and test for the camera themselves, so they may
    // run before there is one.
    birdUpdates_ = run(updateBirdsEverySecond());
    targetUpdates_ = run(UpdateTargets());
}

void pirro_BirdController::onDisable() {
    birdUpdates_.stop();
    targetUpdates_.stop();
}

void pirro_BirdController::onFrame() {
    // Reading the request also clears it, so it is carried out once.
    if (!std::exchange(disable, false)) return;
    for (const Handle<Object>& bird : myBirds) bird->setActive(false);
    activeBirds = 0;
    // The birds are already inactive and get no message; what counts is the `pause` flag, which
    // stops SpawnBird from bringing them straight back.
    AllPause();
}

// Coming and going

Routine pirro_BirdController::updateBirdsEverySecond() {
    for (;;) {
        co_await seconds(1);
        if (currentCamera && !myBirds.empty()) UpdateBirds();
    }
}

void pirro_BirdController::UpdateBirds() {
    constexpr float chanceOfAnother = 0.05f;
    // From the ideal number up to the maximum, a bird is added with a chance of 0.05 each second,
    // or about one in twenty seconds.
    const bool wanted =
        activeBirds < idealNumberOfBirds || (activeBirds < maximumNumberOfBirds && dice().unit() < chanceOfAnother);
    if (wanted && AreThereActiveTargets()) SpawnBird();

    // One bird is considered a second, so in a pool of 20 each has its turn every twenty seconds.
    // It must be both out of view and too far away to go.
    Object& bird = *myBirds[birdIndex];
    if (bird.activeSelf() && BirdOffCamera(bird.position()) && distanceToCamera(bird) > unspawnDistance) Unspawn(bird);
    birdIndex = (birdIndex + 1) % myBirds.size();
}

void pirro_BirdController::SpawnBird() {
    if (pause) return;
    // The search starts anywhere and wraps round, so that the kinds vary: in a pool of 5 starting
    // at 3, the order is 3, 4, 0, 1, 2.
    const std::size_t first = dice().below(int(myBirds.size()));
    for (std::size_t i = 0; i < myBirds.size(); ++i) {
        const Handle<Object> bird = myBirds[(first + i) % myBirds.size()];
        if (bird->activeSelf()) continue;
        const Vec3 position = FindPositionOffCamera();
        // The origin means that no room was found; the bird stays in the pool and a later call
        // tries again.
        if (position == Vec3(0)) return;
        // It is moved before it is switched on, because enabling can revive a dead bird, which
        // asks for a target at once.
        bird->setPosition(position);
        bird->setActive(true);
        ++activeBirds;
        BirdFindTarget(bird);
        return;
    }
}

void pirro_BirdController::SpawnAmount(int amt) {
    for (int i = 0; i <= amt; ++i) SpawnBird();
}

void pirro_BirdController::Unspawn(Object& bird) {
    bird.setActive(false);
    bird.setPosition(Vec3(0));
    --activeBirds;
}

Vec3 pirro_BirdController::FindPositionOffCamera() const {
    constexpr int tries = 36;
    const Object& camera = currentCamera->object();
    // Each component is a random offset of up to half a unit less the camera's forward, which
    // points the result behind the view: looking along +z, z falls between -1.5 and -0.5.
    const Vec3 direction = Vec3{dice().unit(), dice().unit(), dice().unit()} - 0.5f - camera.forward();
    for (int i = 0; i < tries; ++i) {
        const auto range = float(dice().below(2, 10));
        if (!physics().ray(camera.position(), direction, range)) return camera.position() + direction * range;
    }
    return Vec3(0);
}

bool pirro_BirdController::BirdOffCamera(Vec3 point) const {
    const Vec3 seen = currentCamera->worldToViewport(point);
    return seen.x < 0 || seen.x > 1 || seen.y < 0 || seen.y > 1;
}

float pirro_BirdController::distanceToCamera(const Object& other) const {
    return distance(other.position(), currentCamera->object().position());
}

// Places to land

void pirro_BirdController::addTarget(Object& target) {
    auto* list = target.tag == birdTags::groundTarget  ? &birdGroundTargets
                 : target.tag == birdTags::perchTarget ? &birdPerchTargets
                                                       : nullptr;
    // The same targets turn up in every overlap, and a duplicate would be drawn more often than
    // its share.
    if (list && std::ranges::count(*list, &target, &Handle<Object>::get) == 0) list->push_back(&target);
}

Routine pirro_BirdController::UpdateTargets() {
    for (;;) {
        co_await nextFrame();
        if (!currentCamera) continue;
        // One target a frame, to spread the work.
        std::vector<Handle<Object>> leftBehind, targets = birdGroundTargets;
        // A copy is walked because the routine waits a frame between entries, and BirdFindTarget
        // may erase from the real lists meanwhile.
        targets.insert(targets.end(), birdPerchTargets.begin(), birdPerchTargets.end());
        for (const Handle<Object>& target : targets) {
            // A target may have been destroyed during those frames, so its handle is tested first.
            if (target && distanceToCamera(*target) > unspawnDistance) leftBehind.push_back(target);
            co_await nextFrame();
        }
        for (auto* list : {&birdGroundTargets, &birdPerchTargets})
            std::erase_if(*list, [&](Object* target) {
                // Matched by object and not by index, since positions may have shifted since the
                // copy was made.
                return std::ranges::count(leftBehind, target, &Handle<Object>::get) > 0;
            });
        co_await nextFrame();
        // New targets are sought once a pass: with 30 known, that is about every 32 frames.
        const Capsule around = Capsule::sphere(currentCamera->object().position(), unspawnDistance);
        for (const Handle<Collider>& collider : physics().overlap(around, {targetLayers}))
            addTarget(collider->object());
    }
}

void pirro_BirdController::BirdFindTarget(Handle<Object> bird) {
    // Handles of destroyed targets go first, as everything below dereferences what remains.
    for (auto* list : {&birdGroundTargets, &birdPerchTargets})
        std::erase_if(*list, [](Object* target) { return !target; });
    if (!AreThereActiveTargets()) {
        // With nowhere to land, the bird is kept flying to random points above and around the
        // camera.
        const Vec3 away{dice().below(-100, 100), dice().below(5, 10), dice().below(-100, 100)};
        bird->send("FlyToTarget", currentCamera->object().position() + away);
        return;
    }
    constexpr float perchArea = 0.3f; // the square metres of ground that a perch is as attractive as
    const float perches = perchArea * float(birdPerchTargets.size());
    float ground = 0;
    for (const Handle<Object>& target : birdGroundTargets) {
        const Bounds bounds = target->get<Collider>()->bounds();
        // Extents are half sizes, hence the 4: a box of 3 by 2 metres has extents of 1.5 and 1,
        // and counts as 6 square metres.
        if (!bounds.empty()) ground += 4 * bounds.extents().x * bounds.extents().z;
    }
    // With that box and ten perches, worth 3 together, the ground is chosen in 6 cases of 9.
    // Testing for no perches first avoids dividing 0 by 0 when the ground's boxes are empty too.
    const bool toGround = perches == 0 || dice().unit() < ground / (ground + perches);
    bird->send("FlyToTarget",
               toGround ? FindPointInGroundTarget(anyOf(birdGroundTargets)) : anyOf(birdPerchTargets).position());
}

Vec3 pirro_BirdController::FindPointInGroundTarget(const Object& target) const {
    const Bounds bounds = target.get<Collider>()->bounds();
    if (bounds.empty()) return target.position(); // it has been switched off
    const Vec3 top{dice().between(bounds.min.x, bounds.max.x), bounds.max.y,
                   dice().between(bounds.min.z, bounds.max.z)};
    // Drops a ray through the full height of the box to find the ground itself; where it meets
    // none, the bird lands at the top of the box.
    const Hit hit = physics().ray(top, axis::down, bounds.max.y - bounds.min.y, {groundLayer});
    return hit ? hit.point : top;
}

// The whole flock

void pirro_BirdController::FeatherEmit(Vec3 point) {
    constexpr float showFor = 4.5f; // seconds
    const auto idle =
        std::ranges::find_if(featherEmitters, [](Object* emitter) { return emitter && !emitter->activeSelf(); });
    // A burst is skipped while all the emitters are still showing earlier ones.
    if (idle == featherEmitters.end()) return;
    (*idle)->setPosition(point);
    (*idle)->setActive(true);
    after(showFor, [emitter = *idle] { emitter->setActive(false); });
}

void pirro_BirdController::tellActiveBirds(std::string_view message) {
    // Pooled birds miss these messages, which is why a bird unpauses itself when it is enabled.
    for (const Handle<Object>& bird : myBirds)
        if (bird->activeSelf()) bird->send(message);
}

void pirro_BirdController::Pause() { pause ? AllUnPause() : AllPause(); }

void pirro_BirdController::AllPause() {
    pause = true;
    tellActiveBirds("PauseBird");
}

void pirro_BirdController::AllUnPause() {
    pause = false;
    tellActiveBirds("UnPauseBird");
}

void pirro_BirdController::AllFlee() {
    // Fleeing starts a new flight, which a frozen bird couldn't carry out.
    if (!pause) tellActiveBirds("Flee");
}

} // namespace toehold
