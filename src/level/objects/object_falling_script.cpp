/*
 * Drops things around the player from a pool that holds one copy of each template. onStart
 * measures the areas and fills the pool with hidden copies, SpawnCoro places one after each random
 * wait, and onFrame lowers the falling ones until they pass the bottom. A copy's active flag marks
 * it as taken, so it has to change together with the list of falling objects.
 */
#include "level/objects/object_falling_script.h"

#include "graphics/mesh_renderer.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"

namespace toehold {
namespace {

constexpr float dropHeight = 250; ///< metres above the player
constexpr float bottom = -15;     ///< the height below which a copy is free again
constexpr int mostTries = 40;

// The count must not be zero. onStart ensures that by starting no drops when either list is empty.
size_t anyBelow(size_t count) { return static_cast<size_t>(world().random().below(static_cast<int>(count))); }

} // namespace

TOEHOLD_COMPONENT(ObjectFallingScript);

void ObjectFallingScript::describe(Fields& f) {
    f("objets", objets)("parent", parent)("fallspeedIn", fallspeedIn)("fallspeedOut", fallspeedOut);
    f("randomIn", randomIn)("randomOut", randomOut)("pause", pause);
}

void ObjectFallingScript::onStart() {
    // Measured before the copies are made, which may become children too.
    for (const Object* child : object().children()) {
        const MeshRenderer* area = child->get<MeshRenderer>();
        if (!area) continue;
        minvec.push_back(area->bounds().min);
        maxvec.push_back(area->bounds().max);
    }
    if (objets.empty() || minvec.empty()) {
        log::warn("{} drops nothing: it has no {}", object().path(), objets.empty() ? "templates" : "areas");
        return;
    }
    for (const Template& kind : objets) spawnedObject.emplace_back(world().spawn(kind, parent))->setActive(false);
    run(SpawnCoro());
}

void ObjectFallingScript::onFrame() {
    // The predicate also moves the object, which works because erase_if calls it exactly once for
    // each element. From 250 down to -15 at 50 metres a second takes about 5.3 seconds.
    std::erase_if(fallobjects, [](const _FallingObjes& falling) {
        falling.trans->setPosition(falling.trans->position() + axis::down * (falling.fallspeed * deltaTime()));
        const bool gone = falling.trans->position().y < bottom;
        if (gone) falling.trans->setActive(false);
        return gone;
    });
}

Routine ObjectFallingScript::SpawnCoro() {
    while (true) {
        co_await seconds(world().random().between(randomIn, randomOut));
        SpawnObject();
    }
}

void ObjectFallingScript::SpawnObject() {
    // Asked for late, because the player may join the hub after this has started.
    if (!player && GameManager::ins && GameManager::ins->player) player = &GameManager::ins->player->object();
    // Only this drop is lost: SpawnCoro goes on and tries again after its next wait.
    if (pause || !player) return;
    const Handle<Object> obj = GetObject();
    if (!obj) return;

    Random& random = world().random();
    obj->setPosition(GetPosition());
    obj->setRotation(fromEuler(glm::ivec3{random.below(360), random.below(360), random.below(360)}));
    fallobjects.push_back({obj, random.between(fallspeedIn, fallspeedOut)});
}

Handle<Object> ObjectFallingScript::GetObject() {
    // Random tries keep the choice even among the free copies. With 5 copies and 4 of them
    // falling, all 40 tries miss about once in 7,500 calls; with none free, the limit ends the
    // search.
    for (int attempt = 0; attempt < mostTries; ++attempt) {
        const Handle<Object>& copy = spawnedObject[anyBelow(spawnedObject.size())];
        if (copy->activeSelf()) continue;
        copy->setActive(true);
        return copy;
    }
    return {};
}

// Takes x and z from the same area. The area's own height plays no part.
Vec3 ObjectFallingScript::GetPosition() {
    const size_t area = anyBelow(minvec.size());
    return {world().random().between(minvec[area].x, maxvec[area].x), player->position().y + dropHeight,
            world().random().between(minvec[area].z, maxvec[area].z)};
}

} // namespace toehold
