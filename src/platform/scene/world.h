#pragma once

#include "core/random.h"
#include "scene/clock.h"
#include "scene/component.h"
#include "scene/routines.h"
#include "scene/system.h"
#include "scene/template.h"

namespace toehold {

class Behaviour;
class Inbox;

/// The objects, the systems and the frame loop. A process has one world at a time, reached through `world()`.
class World {
public:
    explicit World(std::uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static bool exists() { return current_ != nullptr; }

    /// Runs one frame that took so many real seconds.
    void step(float elapsed);

    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Routines& routines() { return routines_; }
    /// Shared, so that a worker may safely hold it for longer than the world lasts.
    const std::shared_ptr<Inbox>& inbox() const { return inbox_; }

    /// Asks whoever drives the world to stop.
    void quit() { quitting_ = true; }
    bool isQuitting() const { return quitting_; }

    // Objects

    /// An empty object at its parent's origin.
    Handle<Object> create(std::string name, Object* parent = nullptr);

    /// A copy of a template, awake when this returns. It keeps the template's own local pose, or takes a world pose.
    Handle<Object> spawn(const Template& original, Object* parent = nullptr);
    Handle<Object> spawn(const Template& original, const Vec3& position, const Quat& rotation = noRotation,
                         Object* parent = nullptr);
    /// The same, with a chance to set the copy up before it wakes.
    Handle<Object> spawn(const Template& original, Object* parent, const std::function<void(Object&)>& configure);

    /// The objects without a parent, oldest first.
    std::vector<Object*> roots() const;
    /// As `Object::find`, over the whole world. The searches are slow: keep what they find.
    Handle<Object> find(std::string_view path) const;
    /// Those with the tag among the active objects.
    std::vector<Handle<Object>> findAllTagged(std::string_view tag) const;
    Handle<Object> findTagged(std::string_view tag) const;

    /// The components of that type on active objects.
    template <class T> std::vector<Handle<T>> findAll() const {
        std::vector<Handle<T>> matches;
        for (const Object* root : roots())
            root->visit([&](const Object& object) {
                if (!object.isActive()) return;
                for (const Handle<T>& match : object.getAll<T>()) matches.push_back(match);
            });
        return matches;
    }
    template <class T> Handle<T> find() const {
        const std::vector<Handle<T>> matches = findAll<T>();
        return matches.empty() ? Handle<T>() : matches.front();
    }

    // Systems

    template <class T> T& system() {
        System* existing = findSystem<T>();
        return static_cast<T&>(existing ? *existing : install(systemSlot<T>(), std::make_unique<T>()));
    }

    /// For a system that needs arguments, or one that stands in for its base class `As`. Do it before the first use.
    template <class T, class As = T, class... Args> T& addSystem(Args&&... args) {
        return static_cast<T&>(install(systemSlot<As>(), std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// Null when it has not been made.
    template <class T> T* findSystem() const {
        const size_t slot = systemSlot<T>();
        return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
    }

    // Faults

    /// Runs a callback of `culprit`. What it throws is logged and counted, so that one component's fault doesn't end
    /// the game. A `ContentError` does.
    template <class Callback> void guard(const Tracked& culprit, const Callback& callback) {
        try {
            callback();
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& error) {
            reportFault(culprit, error);
        }
    }
    int faultCount() const { return faultCount_; }

private:
    friend World& world();
    friend class Behaviour;
    friend class Component;
    friend class Object;
    friend class SceneBuilder;
    friend class Scenes;

    static size_t newSystemSlot();
    template <class T> static size_t systemSlot() {
        static const size_t slot = newSystemSlot();
        return slot;
    }
    System& install(size_t slot, std::unique_ptr<System> system);
    void runPhase(Phase phase);

    /// An object that sleeps until it is admitted.
    Object& allocate(std::string name, Object* parent);
    void admit(const std::vector<Object*>& roots);
    void enlist(Behaviour& behaviour);
    void startBehaviours();
    void stepBehaviours(void (Behaviour::*step)());
    void stepPhysics();

    void destroyAtEndOfFrame(Object& object) { doomedObjects_.push_back(&object); }
    void destroyAtEndOfFrame(Component& component) { doomedComponents_.push_back(&component); }
    void destroyScene();
    void destroyDoomed();
    void destroyNow(Object& object);
    void destroyNow(Component& component);

    void reportFault(const Tracked& culprit, const std::exception& error);

    static inline World* current_ = nullptr;

    Clock clock_;
    Random random_;
    Routines routines_;
    std::shared_ptr<Inbox> inbox_;
    double unsimulated_ = 0; ///< seconds of game time that the physics has still to cover
    bool quitting_ = false;
    int faultCount_ = 0;

    std::vector<std::unique_ptr<System>> systems_; ///< in order of creation
    std::vector<System*> systemsBySlot_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::uint64_t lastObjectId_ = 0;
    std::vector<Handle<Behaviour>> behaviours_, unstarted_;
    std::vector<Handle<Object>> doomedObjects_;
    std::vector<Handle<Component>> doomedComponents_;
};

inline World& world() { return *World::current_; }

/// Seconds of game time since the world began.
inline float now() { return static_cast<float>(world().clock().time); }
/// The game time that the physics has reached, up to a step before `now`: a velocity set now moves bodies from then on.
inline float physicsNow() {
    const Clock& clock = world().clock();
    return static_cast<float>(clock.time - clock.stepFraction * clock.physicsStep);
}
/// Seconds of game time in this frame, or in the physics step while one runs.
inline float deltaTime() { return world().clock().delta; }

} // namespace toehold
