/*
 * Opens scenes written as JSON and checks what the loader makes of them: values, templates with
 * parameters, references by name, and the message for each kind of mistake. Gadget has a field for
 * every kind of value the tests need, and its describe() ties the names in the text to its
 * members. Scenes go in through open(), templates through addAsset() beforehand, and the results
 * are read from the world by path.
 */
#include "support/world_test.h"

namespace toehold {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ThrowsMessage;

enum class Mood { Calm, Cross };
// The argument only selects the overload for this enum. The names stand in the order of the
// enumerators and also appear in the message for an unknown one.
constexpr auto enumNames(Mood) { return std::array{"Calm", "Cross"}; }

class Gadget final : public Behaviour {
public:
    struct Gear {
        // A key left out of the text keeps the value given here.
        int teeth = 8;
        float size = 1;
        void describe(Fields& f) { f("teeth", teeth)("size", size); }
    };

    float speed = 2;
    Mood mood = Mood::Calm;
    Gear gear;
    LayerMask mask;
    Handle<Object> target;
    Handle<Gadget> twin;
    Template spare;
    Event<> onUse;
    // Not listed in describe(), so no scene can set it; only the "Set" message changes it.
    float lastSet = 0;

    void describe(Fields& f) override {
        // These names are the only keys a scene may use for a Gadget. Any other, such as "sped",
        // is reported as a fault.
        f("speed", speed)("mood", mood)("gear", gear)("mask", mask)("target", target)("twin", twin)("spare", spare);
        f("onUse", onUse);
    }
    void listen(Messages& m) override { m.on("Set", this, &Gadget::set); }
    void set(float value) { lastSet = value; }
};
TOEHOLD_COMPONENT(Gadget);

class Loading : public WorldTest {
protected:
    static Gadget& gadget(std::string_view path) { return *world().find(path)->get<Gadget>(); }
};

TEST_F(Loading, TemplatesTakeParametersRepeatAndAreOverridden) {
    addAsset("templates/kit/fence.json", R"({
        "parameters": {"length": 4, "posts": "= length / 2 + 1"}, // a default may use the names before it
        "components": {"Gadget": {"speed": "= length", "gear": {"teeth": 5, "size": 3}}},
        "children": [{"repeat": "= posts", "when": "= i != 1", "let": {"x": "= i * 2"},
                      "name": "Post ${i}", "position": ["= x", 0, 0], "components": {"Gadget": {}}}]})");
    // A length of 6 gives 6 / 2 + 1 = 4 posts, with i from 0 to 3. The condition drops i = 1, so
    // Post 0, Post 2 and Post 3 remain.
    open(R"({"template": "kit/fence", "with": {"length": 6}, "position": [0, 1, 0],
             "components": {"Gadget": {"gear": {"size": 9}}},
             "overrides": {"Post 2": {"active": false}, "Post 3": {"components": {"Gadget": null}}}})");

    std::vector<std::string> posts;
    for (const Object* post : world().find("fence")->children()) posts.push_back(post->name);
    EXPECT_THAT(posts, ElementsAre("Post 0", "Post 2", "Post 3"));
    // The last post has i = 3, so x = 3 * 2 = 6, and the fence itself adds the height of 1.
    EXPECT_EQ(world().find("Post 3")->position(), Vec3(6, 1, 0));
    EXPECT_FALSE(world().find("Post 2")->isActive());
    // A null in the overrides removes the component that the template gave.
    EXPECT_FALSE(world().find("Post 3")->get<Gadget>());
    EXPECT_EQ(gadget("fence").speed, 6);
    // The scene gives only the size of the gear; the teeth still come from the template, since
    // nested values are merged and not replaced as a whole.
    EXPECT_EQ(gadget("fence").gear.teeth, 5);
    EXPECT_EQ(gadget("fence").gear.size, 9);
}

TEST_F(Loading, ANameMeansTheNearestObjectSoEachCopyFindsItsOwnParts) {
    addAsset("templates/hut.json", R"({"children": [{"name": "Bell", "components": {"Gadget": {"target": "Door"}}},
                                                    {"name": "Wall", "children": [{"name": "Door"}]}]})");
    // Three objects are called Door: one at the top and one in each hut. Each "Door" below must
    // find the nearest, and "B/Door" the one inside B, although Wall stands between them and is
    // not in the name.
    open(R"({"name": "Door"}, {"template": "hut", "name": "A"}, {"template": "hut", "name": "B"},
            {"name": "Hub", "components": {
                "Gadget": {"target": "B/Door", "twin": ".#second", "spare": "hut",
                           "onUse": [{"to": "A/Bell", "send": "Set", "argument": 7}]},
                "Gadget#second": {"speed": 5, "target": "Door"}}})");
    EXPECT_EQ(gadget("A/Bell").target->path(), "A/Wall/Door");
    EXPECT_EQ(gadget("B/Bell").target->path(), "B/Wall/Door");
    EXPECT_EQ(gadget("Hub").target->path(), "B/Wall/Door");
    // The part after # picks one of several components of a type on the same object, here the
    // second Gadget of the Hub.
    EXPECT_EQ(gadget("Hub").twin->speed, 5);
    EXPECT_EQ(gadget("Hub").twin->target->path(), "Door");
    gadget("Hub").onUse();
    EXPECT_EQ(gadget("A/Bell").lastSet, 7);

    // A copy made during play follows the same rule: its Bell finds the Door of the copy and not
    // one of the three already there.
    const Handle<Object> copy = world().spawn(gadget("Hub").spare, Vec3(1, 2, 3));
    EXPECT_EQ(copy->getInChildren<Gadget>()->target, copy->find("Door"));
    EXPECT_EQ(copy->find("Door")->position(), Vec3(1, 2, 3));
}

TEST_F(Loading, AFaultIsOneLineWithItsFileAndPlaceAndLeavesTheOldSceneStanding) {
    // Two templates that can't work: one contains itself, the other lacks the colon between a name
    // and its value on its second line.
    addAsset("templates/loop.json", R"({"children": [{"template": "loop"}]})");
    addAsset("templates/broken.json", "{\n\"name\" \"A\"}");
    open(R"({"name": "Old"})");

    // Wraps the given fields in a Gadget on Hut/Bell, so that the message can be checked for the
    // path as well.
    const auto on = [](const std::string& fields) {
        return R"({"name": "Hut", "children": [{"name": "Bell", "components": {"Gadget": {)" + fields + "}}}]}";
    };
    // Each case pairs the text of the objects with a part of the message it must cause. The case
    // with two objects named X fails because both are equally near to the Bell.
    const std::pair<std::string, std::string> cases[] = {
        {on(R"("sped": 1)"), "test scene: Hut/Bell: Gadget: there is no field \"sped\""},
        {on(R"("repeat": true)"), "Gadget: there is no field \"repeat\""},
        {on(R"("speed": "fast")"), "Hut/Bell: Gadget: speed: expected a number"},
        {on(R"("gear": {"teeth": 1.5})"), "Gadget: gear.teeth: expected a whole number"},
        {on(R"("mood": "Glad")"), "\"Glad\" is not one of Calm, Cross"},
        {on(R"("mask": ["Nowhere"])"), "mask[0]: there is no layer"},
        {on(R"("target": "Ghost")"), "Hut/Bell: Gadget: target: there is no object \"Ghost\""},
        {on(R"("twin": "..")"), "\"..\" has no Gadget"},
        {on(R"("target": "X")") + R"(, {"name": "X"}, {"name": "X"})", "more than one \"X\""},
        {on(R"("onUse": [{"to": ".", "send": "Sett"}])"), "nothing on Bell listens for \"Sett\""},
        {on(R"("spare": "absent")"), "templates/absent.json: there is no such file"},
        {on(R"("speed": "= 1 / 0")"), "not a finite number"},
        {on(R"("speed": 1, "speed": 2)"), "\"speed\" is given twice"},
        {R"({"name": "A", "components": {"Gizmo": {}}})", "objects[0].components.Gizmo: there is no such component"},
        {R"({"name": "A", "postion": [0, 0, 0]})", "objects[0]: there is no field \"postion\""},
        {R"({"template": "loop", "with": {"size": 1}})", "with.size: there is no such parameter"},
        {R"({"template": "loop"})", "the template contains itself"},
        {R"({"template": "broken"})", "templates/broken.json: parse error at line 2"},
        {R"({"repeat": 1e9})", "too many repeats"},
    };
    for (const auto& [objects, message] : cases) {
        EXPECT_THAT([&] { open(objects); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr(message), Not(HasSubstr("\n")))));
        // A scene that fails to load must leave nothing of itself behind, so the only root is
        // still the old one. All cases share this world, and debris of one would show in the next.
        EXPECT_EQ(world().roots(), std::vector<Object*>{world().find("Old")}) << objects;
    }
}

} // namespace
} // namespace toehold
