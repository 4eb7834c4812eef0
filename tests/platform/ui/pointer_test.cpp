/*
 * Drives buttons, lists, sticks, sliders and text fields through simulated fingers, mouse, keys
 * and gamepad, and checks what the controls report. A test shows a scene, subscribes to what it
 * wants to hear, then feeds input; touch moves a finger that is already down, and lift ends it.
 * Clicks gather in one counter on the fixture. Tests that depend on time set fps before they show
 * their scene, then compare results between frame rates.
 */
#include "support/ui_test.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/desktop_controls.h"
#include "ui/joystick.h"
#include "ui/label.h"
#include "ui/screen_keyboard.h"
#include "ui/scroll_view.h"
#include "ui/slider.h"
#include "ui/text_input.h"

namespace toehold {
namespace {

class PointerTest : public UiTest {
protected:
    int clicks = 0;

    // Every button subscribed here raises the same counter, so clicks on different buttons add up
    // until a test sets it back to zero.
    void countClicksOf(std::string_view path) {
        the<Button>(path).onClick.subscribe(world().find(path), [this] { ++clicks; });
    }
};

// The base is 200 wide, so the knob reaches full deflection 100 pixels from the centre.
constexpr auto joystick = R"({"name": "Stick",
    "components": {"UiRect": {"anchor": "bottomLeft", "size": 600}, "Joystick": {"base": "Base", "knob": "Knob"}},
    "children": [{"name": "Base", "components": {"UiRect": {"size": 200}},
                  "children": [{"name": "Knob", "components": {"UiRect": {"size": 50}}}]}]})";

TEST_F(PointerTest, OnlyAnOpenButtonIsClickedByFingerOrKey) {
    // Each obstacle must stop the key as well as the finger, even one that merely covers the
    // button on screen.
    const std::pair<const char*, void (*)()> obstacles[] = {
        {"not interactable", [] { the<Button>("button").interactable = false; }},
        {"in a shut group", [] { the<CanvasGroup>("Group").interactable = false; }},
        {"in a group that lets touches through", [] { the<CanvasGroup>("Group").blocksTouches = false; }},
        {"behind a dialog", [] { world().find("dialog")->setActive(true); }},
        {"scaled to nothing", [] { world().find("Group")->setLocalScale(Vec3(0)); }},
        {"under a higher canvas",
         [] { spawn(R"({"components": {"Canvas": {"order": 1}, "Image": {"blocksTouches": true}}})"); }},
    };
    for (const auto& [why, obstruct] : obstacles) {
        show(
            R"({"name": "Group", "components": {"CanvasGroup": {}}, "children": [{"template": "ui/button", "with": {"key": "E"}}]},
                {"template": "ui/dialog", "active": false})");
        countClicksOf("button");
        clicks = 0;
        tap("button");
        strike(Key::E);
        // One click from the finger and one from the key. This shows that the button worked before
        // the obstacle came, so the unchanged count below is the obstacle's doing.
        EXPECT_EQ(clicks, 2);
        obstruct();
        tap("button");
        strike(Key::E);
        EXPECT_EQ(clicks, 2) << why;
    }
}

TEST_F(PointerTest, SlidingOffAButtonCallsTheClickOff) {
    show(R"({"template": "ui/button"})");
    countClicksOf("button");
    touch(middleOf("button"));
    touch({10, 10});
    lift();
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, DraggingARowScrollsItsListAndMaskedRowsCannotBeTouched) {
    show(R"({"template": "ui/list", "with": {"size": [600, 300]},
             "overrides": {"Rows": {"children": [{"repeat": 6, "template": "ui/button", "name": "R${i}"}]}}})");
    countClicksOf("R1");
    // The row exists below the list's visible window, where the mask hides it, so it can't be
    // touched until the drag brings it up.
    EXPECT_FALSE(isReachable(*world().find("R3")));
    const Vec2 start = middleOf("R1");
    touch(start);
    touch(start + Vec2(0, 250));
    EXPECT_FLOAT_EQ(the<UiRect>("Rows").position.y, 250);
    EXPECT_TRUE(isReachable(*world().find("R3")));
    // The finger returns to the very button it pressed. Lifting there must still not click,
    // because the press has become a scroll.
    touch(start);
    lift();
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, AFlickedListGlidesAsFarAtAnyFrameRate) {
    // Returns how far the list moves in the second after the finger lifts. The drag covers the
    // same 300 + 30 pixels at any rate: at 60 frames a second that is 12 steps of 25 and 6 steps
    // of 5, at 30 it is 6 of 50 and 3 of 10.
    const auto glide = [&](int rate) {
        fps = rate;
        show(R"({"template": "ui/list", "with": {"size": [600, 300]},
                 "overrides": {"Rows": {"children": [{"repeat": 60, "template": "ui/button", "name": "R${i}"}]}}})");
        Vec2 finger = middleOf("R1");
        touch(finger);
        // Fast, then slowing down before it lets go.
        for (const auto& [pace, seconds] : {std::pair{1500.0f, 0.2f}, {300.0f, 0.1f}})
            for (int frame = 0; frame < std::lround(seconds * float(rate)); ++frame)
                touch(finger += Vec2(0, pace / float(rate)));
        const float released = the<UiRect>("Rows").position.y;
        lift();
        runFor(1);
        return the<UiRect>("Rows").position.y - released;
    };
    const float atSixty = glide(60);
    // Without this lower bound, a list that never glides would pass the comparison below with zero
    // on both sides.
    EXPECT_GT(atSixty, 20);
    for (const int rate : {30, 90}) EXPECT_NEAR(glide(rate), atSixty, 0.03f * atSixty) << rate;
}

TEST_F(PointerTest, OneThumbSteersWhileAnotherPresses) {
    show(std::string(joystick) + R"(, {"template": "ui/button"})");
    countClicksOf("button");
    auto& stick = the<Joystick>("Stick");
    touch({100, 100}, 1);
    EXPECT_THAT(stick.direction(), IsNear(Vec2(0), 1e-4f)) << "the stick comes to the thumb";
    touch({150, 100}, 1);
    tap("button");
    // A second finger in the middle of the stick's area must not take the stick over: the
    // direction checked below is still the first thumb's, 50 of 100 pixels to the right.
    tap("Stick");
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(stick.direction(), IsNear(Vec2(0.5f, 0), 1e-4f));
    // This is 800 pixels above the base and outside the stick's own 600 by 600 area. The thumb
    // keeps steering, and the direction is held to length 1.
    touch({100, 900}, 1);
    EXPECT_THAT(stick.direction(), IsNear(Vec2(0, 1), 1e-4f));

    // Hiding the controls lets go of the thumb, and then the keys steer.
    stick.object().setActive(false);
    step();
    stick.object().setActive(true);
    input().press(Key::A);
    step();
    EXPECT_THAT(stick.direction(), IsNear(Vec2(-1, 0), 1e-4f));
}

TEST_F(PointerTest, ASliderClampsSnapsAndReportsOnlyChanges) {
    show(R"({"template": "ui/slider", "with": {"max": 2, "whole": true}})");
    std::vector<float> heard;
    auto& slider = the<Slider>("slider");
    slider.onValueChanged.subscribe(&slider, [&](float value) { heard.push_back(value); });
    // On a scale from 0 to 2, both 1000 and 900 round to 1, so the second is not reported. The -3
    // set below is held to 0 and is reported just as a drag is.
    for (const float x : {1000.0f, 900.0f, 1900.0f}) touch({x, 540});
    slider.setValue(-3);
    EXPECT_THAT(heard, testing::ElementsAre(1, 2, 0));
}

TEST_F(PointerTest, TheMouseTurnsAsFarAtAnyFrameRateHoweverSlowlyItMoves) {
    for (const int rate : {30, 60, 90})
        for (const float pixelsASecond : {20.0f, 900.0f}) {
            fps = rate;
            show(R"({"components": {"LookArea": {}, "Button": {}}}, {"template": "ui/dialog", "active": false})");
            EXPECT_TRUE(input().mouseCaptured);
            float turn = 0;
            // Four seconds of steady motion. At 30 frames a second, 20 pixels a second is 0.67
            // pixels a frame for 120 frames, 80 in all before the gain.
            for (int frame = 0; frame < 4 * fps; ++frame) {
                input().moveMouse({0, 0}, {pixelsASecond / float(fps), 0});
                step();
                // Only movement of at least slowestDrag pixels a second counts. Slow mouse motion
                // must therefore be held back until it makes one quick enough drag; passed on
                // frame by frame it would add nothing to turn.
                for (const Touch& finger : input().touches())
                    if (finger.delta.x * float(fps) >= LookArea().slowestDrag) turn += finger.delta.x;
            }
            // What is still saved up is less than a frame of the slowest drag.
            EXPECT_NEAR(turn, 4 * pixelsASecond * LookArea().mouseGain, LookArea().slowestDrag / float(fps))
                << rate << " fps, " << pixelsASecond;
            world().find("dialog")->setActive(true);
            step();
            EXPECT_FALSE(input().mouseCaptured);
        }
}

TEST_F(PointerTest, TypingEditsWholeCharactersAndStaysOutOfTheGame) {
    show(std::string(joystick) + R"(, {"template": "ui/button", "with": {"key": "E"}},
         {"template": "ui/field", "name": "field", "with": {"limit": 5, "at": [0, 300]}})");
    countClicksOf("button");
    input().type("Zoë\t\u202E<\u0085\u200Fb>"); // a tab, an override, a C1 control and a direction mark
    input().press(Key::W);
    strike(Key::E);
    // The unshowable characters are dropped before the limit is applied. What remains is "Zoë<b>",
    // six characters, of which five are kept; ë counts once although it takes two bytes.
    EXPECT_EQ(the<TextInput>("field").text(), "Zoë<b");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(the<Joystick>("Stick").direction(), Vec2(0));

    // Two steps left put the caret after ë, which Backspace removes whole. Home and Delete then
    // take the Z, leaving "o<b" for the É to go in front of.
    for (const Key key : {Key::Left, Key::Left, Key::Backspace, Key::Home, Key::Delete}) strike(key);
    input().type("É");
    step();
    EXPECT_EQ(the<Label>("Typed").text, "Éo<b");

    // With the field gone, the same key that was swallowed above reaches the button again.
    world().find("field")->setActive(false);
    strike(Key::E);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AGamepadWalksDownAListAndOnToASlider) {
    show(R"({"template": "ui/button", "name": "Default", "with": {"pad": "PadA", "at": [-700, 400]}},
            {"template": "ui/list", "with": {"size": [600, 300]},
             "overrides": {"Rows": {"children": [{"repeat": 6, "template": "ui/button", "name": "R${i}"}]}}},
            {"template": "ui/slider", "with": {"at": [0, -400]}})");
    countClicksOf("R5");
    // R5 starts out below the visible part of the list, so the list has to scroll along as the
    // ring moves down.
    for (int row = 1; row <= 5; ++row) strike(Key::PadDown);
    strike(Key::PadA);
    EXPECT_EQ(clicks, 1);

    countClicksOf("Default");
    // Down leaves the last row for the slider. Two steps right and one left then come to a single
    // step of 0.1.
    for (const Key key : {Key::PadDown, Key::PadRight, Key::PadRight, Key::PadLeft}) strike(key);
    EXPECT_FLOAT_EQ(the<Slider>("slider").value(), 0.1f);
    strike(Key::A);
    strike(Key::PadA);
    EXPECT_EQ(clicks, 2) << "once the ring has gone, A is the default button's again";
}

TEST_F(PointerTest, TheScreenKeyboardEndsDoneOrCanceled) {
    using Status = ScreenKeyboard::Status;
    for (const auto& [key, status] : {std::pair{Key::Enter, Status::Done}, {Key::Escape, Status::Canceled}}) {
        const auto keyboard = ScreenKeyboard::open();
        input().type("hello");
        step();
        EXPECT_EQ(keyboard->status(), Status::Visible);
        strike(key);
        EXPECT_EQ(keyboard->status(), status);
        // The text survives both endings, so a caller has to look at the status to tell whether it
        // was confirmed.
        EXPECT_EQ(keyboard->text(), "hello");
        EXPECT_FALSE(input().typing);
    }
}

} // namespace
} // namespace toehold
