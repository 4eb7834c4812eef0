/*
 * Plays a small world frame by frame and compares the order of what happened with a written list.
 * The Witness component appends its object's name and a word to one shared journal from its
 * callbacks, message handlers and the routines that use it. Tests build objects through open() or
 * witness(), move time on with step() or runFor(), and then read the journal. Reading it directly
 * leaves the entries in place, while takeJournal() empties it, so a test with several checks has
 * to clear or take the journal in between.
 */
#include "scene/inbox.h"
#include "support/world_test.h"

#include <thread>

namespace toehold {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One list for all objects, since the order between objects is what the tests compare.
std::vector<std::string> journal;

// The exchange leaves an empty journal behind, so the next check sees only what came after this
// one.
std::vector<std::string> takeJournal() { return std::exchange(journal, {}); }

// With steps left false the callbacks that run in every frame stay silent, and a test need not
// list them.
class Witness final : public Behaviour {
public:
    Handle<Witness> other;
    bool steps = false;

    void describe(Fields& f) override { f("other", other)("steps", steps); }
    void listen(Messages& m) override {
        // Two handlers share the name "Poke" and differ only in their argument type, bool or Vec2;
        // the argument sent has to choose between them.
        m.on("Poke", this, &Witness::pokeFlag).on("Poke", this, &Witness::pokeVector).on("Ping", this, &Witness::ping);
    }

    void note(const std::string& what) const { journal.push_back(object().name + " " + what); }
    void pokeFlag(bool flag) { note(flag ? "true" : "false"); }
    void pokeVector(const Vec2&) { note("vector"); }
    void ping() { note("ping"); }

private:
    // Names the other object while waking, which works only if the reference was already filled in
    // from the scene by then.
    void onWake() override { note(other ? "wake, knowing " + other->object().name : "wake"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    // Both branches of the conditional need the same type, and note() returns void, hence the
    // void().
    void onPhysicsStep() override { steps ? note("physics") : void(); }
    void onFrame() override { steps ? note("frame") : void(); }
    void onLateFrame() override { steps ? note("late") : void(); }
};
TOEHOLD_COMPONENT(Witness);

class Lifecycle : public WorldTest {
protected:
    // The journal is global and outlives each test, so entries of the test before must go.
    Lifecycle() { journal.clear(); }

    static Handle<Witness> witness(const std::string& name = "A") {
        const Handle<Witness> made = world().create(name)->add<Witness>();
        // Drops the entries for waking and enabling. The start comes only with the next step, so a
        // test that steps either expects "A start" or clears the journal once more.
        journal.clear();
        return made;
    }
};

TEST_F(Lifecycle, AllWakeWithTheirReferencesBeforeAnyStarts) {
    open(R"({"name": "A", "components": {"Witness": {"other": "B"}}},
            {"name": "B", "components": {"Witness": {"enabled": false}}},
            {"name": "C", "active": false, "children": [{"name": "D", "components": {"Witness": {}}}]})");
    // B is disabled: it wakes but is neither enabled nor started. D sits under the inactive C and
    // does not even wake.
    EXPECT_THAT(takeJournal(), ElementsAre("A wake, knowing B", "A enable", "B wake", "A start"));

    // Activating C wakes and enables D at once, while both starts wait for the step. There B
    // starts before D, although D was enabled first.
    world().find("C")->setActive(true);
    world().find("B")->get<Witness>()->setEnabled(true);
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("D wake", "D enable", "B enable", "B start", "D start"));

    // Off and on again repeats only disable and enable; waking and starting happen once in a
    // component's life.
    world().find("C")->setActive(false);
    world().find("C")->setActive(true);
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("D disable", "D enable"));
}

TEST_F(Lifecycle, AddingAComponentWakesNoOtherAndNothingIsEnabledHalfAwake) {
    struct Builder final : Behaviour {
        void onWake() override {
            // Adding a component and enabling oneself in the middle of waking are the two things
            // that could go wrong here: the first must not wake the Witness early, the second must
            // not call onEnable before "built" is written.
            object().add<Component>();
            setEnabled(true);
            journal.push_back("built");
        }
        void onEnable() override { journal.push_back("builder enabled"); }
    };
    const Handle<Object> a = world().create("A");
    // While the object is inactive, both components can be attached without waking. They then wake
    // in the order of their adding, each one enabled before the next wakes.
    a->setActive(false);
    a->add<Builder>();
    a->add<Witness>();
    a->setActive(true);
    EXPECT_THAT(journal, ElementsAre("built", "builder enabled", "A wake", "A enable"));
}

TEST_F(Lifecycle, ACopyWhoseSetUpFailsLeavesNothingBehind) {
    const Handle<Object> parent = world().create("Parent");
    // The template is empty, so get<Witness>() yields a null handle and the arrow throws in the
    // middle of spawn(). The exception must reach the caller, and the half-made copy must not stay
    // under its parent.
    const auto fail = [](Object& copy) { copy.get<Witness>()->ping(); };
    EXPECT_THROW(world().spawn(Template::parse("{}"), parent, fail), NullHandle);
    EXPECT_THAT(parent->children(), IsEmpty());
}

TEST_F(Lifecycle, AFrameRunsItsStepsInOrder) {
    struct Probe final : System {
        void run(Phase phase) override {
            if (phase == Phase::Input) journal.push_back("input");
            if (phase == Phase::Simulation) journal.push_back("simulation");
            if (phase == Phase::Tweens) journal.push_back("tweens");
            if (phase == Phase::Animation) journal.push_back("animation");
        }
    };
    const Handle<Witness> a = witness();
    a->steps = true;
    // A delay of 0 still waits for the routines' turn in the frame, after onFrame and before the
    // tweens. Destroying the object there does not cut the frame short: "A late" still comes, then
    // disable and destroy.
    a->after(0, [&] {
        a->note("routine");
        a->object().destroy();
    });
    world().system<Probe>();
    // Physics advances in steps of 0.02 seconds, so a frame of 0.04 holds two, each followed by
    // its own simulation phase.
    world().step(0.04f);
    EXPECT_THAT(journal,
                ElementsAre("A start", "input", "A physics", "simulation", "A physics", "simulation", "A frame",
                            "A routine", "tweens", "animation", "A late", "A disable", "A destroy"));
}

TEST_F(Lifecycle, PhysicsStepsFiftyTimesASecondOfGameTime) {
    witness()->steps = true;
    // The expected count is 2 seconds * 50 * scale: 100 at full speed, 50 at half speed, 0 when
    // paused. At 30 frames a second some frames need two steps, at 90 some need none.
    for (const auto& [rate, scale, expected] :
         {std::tuple{30, 1.0f, 100}, {60, 1.0f, 100}, {90, 1.0f, 100}, {60, 0.5f, 50}, {60, 0.0f, 0}}) {
        fps = rate;
        world().clock().timeScale = scale;
        runFor(2);
        // Time left over between steps may shift the count by one; a paused clock allows no step
        // at all. Taking the journal keeps the rounds from adding up.
        EXPECT_NEAR(std::ranges::count(takeJournal(), "A physics"), expected, scale ? 1 : 0) << rate;
    }
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndTurnsHandlesNull) {
    const Handle<Witness> parent = witness("A"), child = witness("B"), spared = witness("C");
    child->object().setParent(&parent->object());
    spared->object().setParent(&child->object());
    parent->object().destroy();
    // Already doomed through its parent, the child is destroyed a second time; that must do no
    // harm.
    child->object().destroy();
    // Moved out after the calls to destroy() but before the frame ends, this object survives: what
    // goes down with a parent is settled at the end of the frame.
    spared->object().setParent(nullptr);
    EXPECT_TRUE(parent && child);
    step();
    EXPECT_FALSE(parent || child);
    EXPECT_THROW(parent->ping(), NullHandle);

    // Destroying a component leaves its object alive, so a handle to the object is kept to look at
    // it afterwards.
    const Handle<Object> keeper = &spared->object();
    spared->destroy();
    step();
    EXPECT_FALSE(spared);
    EXPECT_THAT(keeper->components(), IsEmpty());
}

TEST_F(Lifecycle, ASubscriptionEndsWithItsOwnerOrInMidCall) {
    const Handle<Witness> a = witness("A"), b = witness("B"), c = witness("C");
    Event<bool> event;
    // Listeners are called in the order of subscribing. The first one removes b while the event is
    // still calling, so b must be skipped and c still reached.
    event.subscribe(a, [&](bool) { event.unsubscribe(b); });
    event.subscribe(b.get(), &Witness::pokeFlag);
    event.subscribe(c.get(), &Witness::pokeFlag);
    event(true);
    EXPECT_THAT(journal, ElementsAre("C true"));

    // Nobody unsubscribes c; the end of the component alone ends its subscription.
    c->destroy();
    step();
    journal.clear();
    event(true);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Lifecycle, MessagesFindTheHandlerForTheirArgument) {
    Object& object = witness()->object();
    // A handler without parameters accepts a message with an argument, so "Ping" with 3 arrives.
    EXPECT_TRUE(object.send("Poke", true) && object.send("Poke", Vec2(1)) && object.send("Ping", 3));
    // The int 3 is not converted to bool, so neither "Poke" handler fits, and send() returns false
    // as it does for an unknown name.
    EXPECT_FALSE(object.send("Poke", 3) || object.send("Other"));
    EXPECT_THAT(journal, ElementsAre("A true", "A vector", "A ping"));
}

Routine inner(Handle<Witness> w) {
    // Counts real time, so it passes even while timeScale is 0.
    co_await realSeconds(1);
    w->note("real second");
}

// The parameters are copied into the coroutine, which outlives the call that made it. The bool
// behind go is not copied and has to live as long as the routine.
Routine story(Handle<Witness> w, const bool* go) {
    w->note("at once");
    co_await inner(w);
    co_await seconds(0.5f);
    w->note("half a second");
    co_await until([go] { return *go; });
    w->note("go");
    co_await nextFrame();
    w->note("never");
}

TEST_F(Lifecycle, ARoutineRunsAtOnceFollowsItsClocksAndEndsWithItsComponent) {
    const Handle<Witness> a = witness();
    step();
    journal.clear();
    bool go = false;
    world().clock().timeScale = 0;
    const RoutineHandle routine = a->run(story(a, &go));
    // At 60 frames a second, 59 steps fall just short of the real second and the 60th completes
    // it.
    step(59);
    EXPECT_THAT(takeJournal(), ElementsAre("A at once"));
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("A real second"));
    // Two seconds with the clock stopped must not count towards the half second of game time.
    // After that it takes 30 steps at full speed: 29 bring nothing, the 30th the entry.
    runFor(2);
    world().clock().timeScale = 1;
    step(29);
    EXPECT_THAT(journal, IsEmpty());
    step();
    EXPECT_THAT(takeJournal(), ElementsAre("A half a second"));
    go = true;
    // The component lives until the end of the frame, so the routine still gets to write "go". Its
    // wait for the next frame then never ends.
    a->destroy();
    step(3);
    EXPECT_THAT(journal, ElementsAre("A go", "A disable", "A destroy"));
    EXPECT_FALSE(routine);
}

/// Something that has come already.
struct Delivered {
    // Ready from the start, so the answer itself gives no cause to wait; a stopped routine must
    // end here all the same.
    bool isReady() const { return true; }
    int result() const { return 1; }
};

// The ways in which a stopped routine might slip through: returning to its caller, a wait whose
// condition holds, an answer already there, and calls to routines with and without a wait of their
// own.
enum class Past { nothing, anOpenWait, anAnswer, aCallThatEndsAtOnce, aCallToAWait };

Routine quickly() { co_return; }
Routine slowly(Handle<Witness> w) {
    // Would show up in the journal if a stopped routine could still start another.
    w->note("began");
    co_await nextFrame();
}

/// Stops the routine that it is part of, as a bird's flight does when it meets a wall, and comes to a wait.
Routine quit(Handle<Witness> w, RoutineHandle* started, Past past) {
    // Stopping does not leave the function: the code runs on to its next co_await or its return,
    // so "stopped" is still written.
    started->stop();
    w->note("stopped");
    switch (past) {
    case Past::nothing: co_return;
    case Past::anOpenWait: co_await until([] { return true; }); break;
    case Past::anAnswer: co_await Delivered(); break;
    case Past::aCallThatEndsAtOnce: co_await quickly(); break;
    case Past::aCallToAWait: co_await slowly(w); break;
    }
    w->note("ran on");
}

Routine errand(Handle<Witness> w, RoutineHandle* started, Past past) {
    // The first part of a routine runs inside run(), before the result is assigned to started.
    // Waiting one frame makes sure that quit() finds the handle filled in.
    co_await nextFrame();
    co_await quit(w, started, past);
    // The condition holds at once, so only the stop can keep the entry below from being written.
    co_await until([] { return true; });
    w->note("its caller ran on");
}

TEST_F(Lifecycle, AStoppedRoutineGoesNoFurtherThanItsNextWait) {
    const Handle<Witness> a = witness();
    step();
    journal.clear();
    for (const Past past :
         {Past::nothing, Past::anOpenWait, Past::anAnswer, Past::aCallThatEndsAtOnce, Past::aCallToAWait}) {
        SCOPED_TRACE(int(past));
        RoutineHandle started;
        started = a->run(errand(a, &started, past));
        step(3);
        EXPECT_THAT(takeJournal(), ElementsAre("A stopped"));
        EXPECT_FALSE(started);
    }
}

TEST_F(Lifecycle, DelayedCallsCanBeStoppedAndAFaultStopsNoOther) {
    const Handle<Witness> a = witness("A"), b = witness("B");
    step();
    journal.clear();
    const log::Recorder log;
    // All these calls fall due at the same moment. The first is stopped beforehand, the second
    // uses a null handle and throws, the third stops b's routines before b's turn comes, and the
    // last must run despite the fault.
    a->after(1, &Witness::ping).stop();
    a->after(1, [&] { a->other->ping(); });
    a->after(1, [&] { b->stopRoutines(); });
    b->after(1, &Witness::ping);
    a->after(1, &Witness::ping);
    runFor(2);
    EXPECT_THAT(journal, ElementsAre("A ping"));
    EXPECT_EQ(log.count("Witness on A: used a Witness that is missing"), 1);
    expectedFaults = 1;
}

TEST_F(Lifecycle, AWorkersAnswerRunsOnTheMainThread) {
    std::thread::id ranOn;
    // The join ends the worker before the step, so the call is certainly waiting in the inbox by
    // then, and ranOn is written only when the main thread runs it.
    std::jthread([&, inbox = world().inbox()] { inbox->post([&] { ranOn = std::this_thread::get_id(); }); }).join();
    step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(Lifecycle, ASceneChangeKeepsOnlyTheSurvivors) {
    addAsset("scenes/Next.json", R"({"objects": [{"name": "N", "components": {"Witness": {}}}]})");
    const Handle<Witness> old = witness("Old"), survivor = witness("Survivor");
    survivor->object().surviveSceneChanges();
    step();
    journal.clear();
    scenes().load("Next");
    // load() only asks for the change; the old objects stand until the step, which ends them
    // before the new ones wake.
    EXPECT_TRUE(old);
    step();
    EXPECT_THAT(journal, ElementsAre("Old disable", "Old destroy", "N wake", "N enable", "N start"));
    EXPECT_TRUE(survivor);
    EXPECT_EQ(scenes().currentName(), "Next");
}

TEST_F(Lifecycle, NeitherAScenesLastWordsNorAFaultyListenerSpoilTheNextScene) {
    struct Bursting final : Behaviour {
        // Creates an object while the old scene is being torn down; it must not turn up in the
        // next one.
        void onDestroy() override { world().create("Debris"); }
    };
    world().create("Balloon")->add<Bursting>();
    // The handle is null, so the listener throws each time the scene changes. That counts as one
    // fault and must not keep A from starting.
    scenes().changed.subscribe(&scenes(), [] { Handle<Witness>()->ping(); });
    expectedFaults = 1;
    open(R"({"name": "A", "components": {"Witness": {}}})");
    EXPECT_FALSE(world().find("Debris"));
    EXPECT_THAT(journal, ElementsAre("A wake", "A enable", "A start"));
}

TEST_F(Lifecycle, ABackgroundLoadShowsProgressAndCanBeHeldBack) {
    addAsset("scenes/Next.json", R"({"objects": [{"repeat": 30, "name": "N", "components": {"Witness": {}}}]})");
    const auto load = scenes().loadInBackground("Next");
    // Holds the finished scene back: progress stops at built, and its objects can neither be found
    // nor wake until this is true again.
    load->mayTakeOver = false;
    step(5);
    // Building thirty objects is spread over frames, so after five it has begun but is not
    // finished.
    EXPECT_TRUE(load->progress > 0 && load->progress < SceneLoad::built);
    runFor(1);
    EXPECT_EQ(load->progress, SceneLoad::built);
    EXPECT_FALSE(world().find("N"));
    EXPECT_THAT(journal, IsEmpty());

    load->mayTakeOver = true;
    step();
    EXPECT_TRUE(load->done);
    EXPECT_EQ(world().findAll<Witness>().size(), 30u);
}

TEST_F(Lifecycle, PosesComposeAndReparentingKeepsTheWorldPose) {
    open(R"({"name": "P", "position": [10, 0, 0], "rotation": 90, "scale": 2,
             "children": [{"name": "C", "position": [0, 0, 1]}]}, {"name": "Q", "rotation": [30, 40, 50]})");
    const Handle<Object> child = world().find("P/C");
    // The child's offset (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and
    // added to (10, 0, 0).
    EXPECT_THAT(child->position(), IsNear(Vec3(12, 0, 0), 1e-5f));
    child->setParent(world().find("Q"));
    EXPECT_THAT(child->position(), IsNear(Vec3(12, 0, 0), 1e-5f));
    EXPECT_THAT(child->forward(), IsNear(axis::right, 1e-5f));
    // Shows that the child really hangs on Q now: it rises by the same 5.
    world().find("Q")->setPosition({0, 5, 0});
    EXPECT_THAT(child->position(), IsNear(Vec3(12, 5, 0), 1e-5f));
    // Q would become its own ancestor.
    EXPECT_THROW(world().find("Q")->setParent(child), std::logic_error);
}

} // namespace
} // namespace toehold
