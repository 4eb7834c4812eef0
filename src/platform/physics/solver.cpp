#include "physics/solver.h"

#include "physics/collider_tree.h"
#include "physics/rigid_body.h"
#include "physics/shape.h"
#include "scene/world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <deque>

namespace toehold {
namespace {

constexpr float contactReach = 0.03f;   // m; colliders this near a body take part in its step
constexpr double touching = 0.005;      // m; a narrower gap is reported as a collision
constexpr double seamTolerance = 0.005; // m; faces that line up this well count as one surface
constexpr float levelEnough = 0.7f;     // the least upward part of a normal that carries a body

Collider* colliderOf(const btCollisionObject* object) { return static_cast<Collider*>(object->getUserPointer()); }

struct LayerFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        const auto* a = static_cast<const btCollisionObject*>(first->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(second->m_clientObject);
        return !(a->isStaticObject() && b->isStaticObject()) &&
               colliderOf(a)->object().layer().meets(colliderOf(b)->object().layer());
    }
};

struct Contact {
    Collider* a;
    Collider* b;
    Vec3 normal; ///< out of `b`
};

/// The collider that a contact's `child` index stands for: a body of several lists them on its compound shape.
const Collider& partOf(const btCollisionObject* object, int child) {
    const auto* parts = static_cast<const std::vector<const Collider*>*>(object->getCollisionShape()->getUserPointer());
    return parts ? *(*parts)[child] : *colliderOf(object);
}

/// The broadphase knows a body by its main collider alone, but the others have layers of their own.
void dropContactsOfLayersThatPass(btDispatcher& dispatcher) {
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = manifold.getNumContacts(); i-- > 0;) {
            const btManifoldPoint& contact = manifold.getContactPoint(i);
            const Layer first = partOf(manifold.getBody0(), contact.m_index0).object().layer();
            if (!first.meets(partOf(manifold.getBody1(), contact.m_index1).object().layer()))
                manifold.removeContactPoint(i);
        }
    }
}

/// Where two floor boxes meet, a body also touches the rim of the next one, and that slanted contact would kick it
/// into the air. A contact that lies in or behind the plane of another one of the same body is such a hidden rim.
void dropSeamContacts(btDispatcher& dispatcher) {
    struct Touch {
        const btCollisionObject* body;
        btManifoldPoint* contact;
        btVector3 point, normal; // on the fixed collider
    };
    std::vector<Touch> touches;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i) {
            btManifoldPoint& contact = manifold.getContactPoint(i);
            if (manifold.getBody1()->isStaticObject())
                touches.push_back(
                    {manifold.getBody0(), &contact, contact.m_positionWorldOnB, contact.m_normalWorldOnB});
            else if (manifold.getBody0()->isStaticObject())
                touches.push_back(
                    {manifold.getBody1(), &contact, contact.m_positionWorldOnA, -contact.m_normalWorldOnB});
        }
    }

    // A body on its feet has been lifted over the ground ahead already, which must not brake it as well.
    for (const Touch& touch : touches)
        if (touch.normal.y() > levelEnough && colliderOf(touch.body)->body()->isStanding()) {
            touch.contact->m_normalWorldOnB = {0, std::copysign(1.0, touch.contact->m_normalWorldOnB.y()), 0};
            touch.contact->setDistance(std::max(touch.contact->getDistance(), 0.0));
        }

    std::ranges::stable_sort(touches, {}, [](const Touch& touch) { return touch.contact->getDistance(); });
    std::vector<Touch> kept;
    for (const Touch& touch : touches) {
        const bool hidden = std::ranges::any_of(kept, [&](const Touch& nearer) {
            return nearer.body == touch.body && nearer.normal.dot(touch.normal) < 0.9999 &&
                   nearer.normal.dot(touch.point - nearer.point) < seamTolerance;
        });
        if (hidden) touch.contact->setDistance(BT_LARGE_FLOAT * 2); // beyond what the solver looks at
        else kept.push_back(touch);
    }
}

class SeamlessWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        dropContactsOfLayersThatPass(*getDispatcher());
        dropSeamContacts(*getDispatcher());
    }
};

/// A body's stand-in for one step, with its centre of mass at the middle of its main collider.
struct Mover {
    explicit Mover(RigidBody& body) : body(body), start(body.mainCollider()->shape().pose) {
        for (const Collider* collider : body.colliders())
            if (!collider->trigger) parts.push_back(collider);
        for (const Collider* part : parts)
            shape.addChildShape(start.inverseTimes(part->shape().pose), &part->shape().solid());
        shape.setUserPointer(&parts);
        btVector3 inertia(0, 0, 0);
        if (!body.freezeRotation) body.mainCollider()->shape().solid().calculateLocalInertia(body.mass, inertia);

        // A compound finds no contact until its child's box overlaps the other, which is too late for a resting body.
        proxy.emplace(body.mass, nullptr, shape.getNumChildShapes() > 1 ? &shape : shape.getChildShape(0), inertia);
        proxy->setCenterOfMassTransform(start);
        proxy->setLinearVelocity(toBullet(body.velocity));
        if (!body.freezeRotation) proxy->setAngularVelocity(toBullet(body.angularVelocity));
        proxy->setFriction(body.mainCollider()->friction);
        proxy->setUserPointer(body.mainCollider());
    }

    RigidBody& body;
    btTransform start;
    std::vector<const Collider*> parts;
    btCompoundShape shape{false};
    std::optional<btRigidBody> proxy;
};

} // namespace

struct Solver::Stage {
    Stage() {
        // No contacts are kept between steps, so a flat face needs all its corners at once.
        configuration.setConvexConvexMultipointIterations(4, 3);
        world.setGravity({0, 0, 0});
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0; // pushing a body out gives it no speed
        world.getSolverInfo().m_erp2 = 0.8;
    }

    void addFixed(Collider& collider) {
        if (std::ranges::any_of(fixed, [&](const btCollisionObject& other) { return colliderOf(&other) == &collider; }))
            return;
        btCollisionObject& object = fixed.emplace_back();
        object.setCollisionShape(&collider.shape().solid());
        object.setWorldTransform(collider.shape().pose);
        object.setFriction(collider.friction);
        object.setUserPointer(&collider);
        world.addCollisionObject(&object);
    }

    void add(RigidBody& body, const ColliderTree& tree) {
        Mover& mover = movers.emplace_back(body);
        world.addRigidBody(&*mover.proxy);
        Bounds near;
        for (const Collider* collider : body.colliders()) near.include(collider->bounds());
        for (Collider* collider : tree.within({near.min - contactReach, near.max + contactReach})) {
            const RigidBody* owner = collider->body();
            if (!collider->trigger && !(owner && owner->isRunning() && !owner->isKinematic())) addFixed(*collider);
        }
    }

    std::vector<Contact> contacts() {
        std::vector<Contact> found;
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
            for (int i = 0; i < manifold.getNumContacts(); ++i)
                if (const btManifoldPoint& point = manifold.getContactPoint(i); point.getDistance() < touching)
                    found.push_back({colliderOf(manifold.getBody0()), colliderOf(manifold.getBody1()),
                                     fromBullet(point.m_normalWorldOnB)});
        }
        return found;
    }

    void clear() {
        for (Mover& mover : movers) world.removeRigidBody(&*mover.proxy);
        for (btCollisionObject& object : fixed) world.removeCollisionObject(&object);
        movers.clear();
        fixed.clear();
    }

    /// Bullet's own pools take 7 MB, for thousands of contacts. Any beyond ours come from the heap.
    static btDefaultCollisionConstructionInfo smallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
        return info;
    }

    btDefaultCollisionConfiguration configuration{smallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver constraints;
    LayerFilter filter;
    SeamlessWorld world{&dispatcher, &broadphase, &constraints, &configuration};
    std::deque<Mover> movers;
    std::deque<btCollisionObject> fixed;
};

Solver::Solver() : stage_(std::make_unique<Stage>()) {}
Solver::~Solver() = default;

void Solver::step(const std::vector<RigidBody*>& bodies, const ColliderTree& tree) {
    for (RigidBody* body : bodies) {
        if (body->isKinematic()) continue;
        if (body->mainCollider()) stage_->add(*body, tree);
        else body->moveBy(body->velocity * world().clock().physicsStep);
    }
    if (stage_->movers.empty()) return;

    stage_->world.stepSimulation(world().clock().physicsStep, 0);
    const std::vector<Contact> contacts = stage_->contacts();

    for (const Mover& mover : stage_->movers) {
        RigidBody& body = mover.body;
        const btTransform change = mover.proxy->getWorldTransform() * mover.start.inverse();
        const btVector3 origin = toBullet(body.object().position());
        body.moveBy(fromBullet(change * origin - origin),
                    body.freezeRotation ? noRotation : fromBullet(change.getRotation()));
        body.velocity = fromBullet(mover.proxy->getLinearVelocity());
        body.angularVelocity = fromBullet(mover.proxy->getAngularVelocity());
        for (const Contact& contact : contacts) {
            if (contact.a == body.mainCollider() && contact.normal.y > levelEnough) body.ground_ = contact.b;
            if (contact.b == body.mainCollider() && contact.normal.y < -levelEnough) body.ground_ = contact.a;
        }
    }
    stage_->clear();
}

} // namespace toehold
