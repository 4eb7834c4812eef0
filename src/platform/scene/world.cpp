/*
 * Drives the frame: step() advances the clock, then runs the system phases, the physics steps, the
 * behaviours and the routines in a fixed order. Systems live in systems_ in order of creation, and
 * systemsBySlot_ finds them by type. Callbacks go through guard(), which logs and counts ordinary
 * exceptions but lets a ContentError leave step(). Since callbacks may add systems and behaviours,
 * the loops over those lists go by index.
 */
#include "scene/world.h"

#include "core/type_name.h"
#include "scene/behaviour.h"
#include "scene/inbox.h"
#include "scene/scenes.h"

#include <algorithm>
#include <atomic>

// The frame loop and the systems. The objects' coming and going is in world_objects.cpp.
namespace toehold {

World::World(std::uint64_t seed) : random_(seed), inbox_(std::make_shared<Inbox>()) {
    if (current_) throw std::logic_error("there is a world already");
    current_ = this;
    system<Scenes>();
}

World::~World() {
    // Ending an object may spawn another, so this repeats until no root is left.
    while (!roots().empty()) {
        for (Object* root : roots()) root->destroy();
        destroyDoomed();
    }
    routines_ = {};
    while (!systems_.empty()) {
        // Taken out first, because a system's destructor may look for others.
        const std::unique_ptr<System> last = std::move(systems_.back());
        systems_.pop_back();
        // From here findSystem() yields null for the system that is going. One created by its
        // destructor is appended to systems_ and taken by a later round.
        std::ranges::replace(systemsBySlot_, last.get(), nullptr);
    }
    current_ = nullptr;
}

void World::step(float elapsed) {
    ++clock_.frame;
    clock_.realDelta = elapsed;
    clock_.realTime += elapsed;
    clock_.delta = std::min(elapsed, Clock::longestFrame) * clock_.timeScale;
    clock_.time += clock_.delta;

    startBehaviours();
    runPhase(Phase::Input);
    for (const auto& call : inbox_->takeAll()) guard(system<Scenes>(), call);
    runPhase(Phase::Receive);
    runPhase(Phase::Interface);
    stepPhysics();
    runPhase(Phase::Interpolation);
    stepBehaviours(&Behaviour::onFrame);
    routines_.step();
    runPhase(Phase::Tweens);
    runPhase(Phase::BeforeAnimation);
    runPhase(Phase::Animation);
    stepBehaviours(&Behaviour::onLateFrame);
    runPhase(Phase::Cameras);
    // Comes before Presentation, so that phase no longer meets what was doomed earlier in the
    // frame. What is doomed from then on waits for the next frame.
    destroyDoomed();
    system<Scenes>().advance();
    routines_.sweep();
    runPhase(Phase::Presentation);
    runPhase(Phase::EndOfFrame);
}

void World::stepPhysics() {
    constexpr double slack = 1e-7; // so that a frame of exactly one step always runs it
    // Callbacks in a physics step see the step's length as delta; the frame's own is put back
    // below. With a step of 0.02 and a frame of 0.05, two steps run, 0.01 stays in unsimulated_
    // and stepFraction becomes 0.5.
    const float frameDelta = std::exchange(clock_.delta, clock_.physicsStep);
    for (unsimulated_ += frameDelta; unsimulated_ + slack >= clock_.physicsStep; unsimulated_ -= clock_.physicsStep) {
        runPhase(Phase::BeforePhysicsStep);
        stepBehaviours(&Behaviour::onPhysicsStep);
        runPhase(Phase::BeforeSimulation);
        runPhase(Phase::Simulation);
    }
    clock_.delta = frameDelta;
    clock_.stepFraction = clamp01(static_cast<float>(unsimulated_ / clock_.physicsStep));
}

void World::enlist(Behaviour& behaviour) {
    behaviours_.push_back(&behaviour);
    unstarted_.push_back(&behaviour);
}

void World::startBehaviours() {
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* behaviour = unstarted_[i];
        // A behaviour that isn't running stays queued for later. The flag is set before onStart,
        // so one that throws there isn't started again.
        if (!behaviour || !behaviour->isRunning() || std::exchange(behaviour->started_, true)) continue;
        guard(*behaviour, [&] { behaviour->onStart(); });
    }
    std::erase_if(unstarted_, [](const Handle<Behaviour>& behaviour) { return !behaviour || behaviour->started_; });
}

void World::stepBehaviours(void (Behaviour::*step)()) {
    // Whatever was enlisted since the last pass starts before its first step. One enlisted during
    // the loop below is passed over, as it hasn't started.
    startBehaviours();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->started_ && behaviour->isRunning())
            guard(*behaviour, [&] { (behaviour->*step)(); });
    }
}

size_t World::newSystemSlot() {
    // One counter serves the whole process, so a type keeps its slot from one world to the next.
    static std::atomic<size_t> next = 0;
    return next++;
}

System& World::install(size_t slot, std::unique_ptr<System> system) {
    // Grows only: slot 5 in a table of 2 makes it 6 long, with null in the gaps.
    systemsBySlot_.resize(std::max(systemsBySlot_.size(), slot + 1));
    if (systemsBySlot_[slot]) throw std::logic_error("a system was added after its first use");
    systemsBySlot_[slot] = system.get();
    return *systems_.emplace_back(std::move(system));
}

void World::runPhase(Phase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) guard(*systems_[i], [&] { systems_[i]->run(phase); });
}

void World::reportFault(const Tracked& culprit, const std::exception& error) {
    ++faultCount_;
    const auto* component = dynamic_cast<const Component*>(&culprit);
    log::error("{}{}: {}", typeName(typeid(culprit)), component ? " on " + component->object().path() : "",
               error.what());
}

} // namespace toehold
