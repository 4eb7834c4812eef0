/*
 * Pushes made-up SDL events and a virtual gamepad through a real window and checks what the game's
 * input makes of them. A frame queues its events, lets the window collect them and steps the
 * world, and only then are keys, touches and sticks read.
 */
#include "device/window.h"
#include "input/input.h"
#include "support/world_test.h"

#include <SDL2/SDL.h>

namespace toehold {
namespace {

/// The real window, on SDL's driver that needs no display, fed through SDL's own queue.
class WindowInput : public WorldTest {
protected:
    // The driver must be chosen before the window exists, since SDL reads the variable when it
    // starts its video; hence the optional, filled here.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Without this hint SDL drops gamepad events while no window of its own has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        window.emplace("Test");
        frame();
    }
    void frame(std::vector<SDL_Event> events = {}) {
        for (SDL_Event& event : events) SDL_PushEvent(&event);
        world().step(window->beginFrame());
    }

    std::optional<Window> window;
};

TEST_F(WindowInput, KeysTwoFingersAndAClickArriveTogetherAndALostFocusLetsGoOfThem) {
    // The finger ids are too large for 32 bits.
    frame({{.key = {.type = SDL_KEYDOWN, .state = SDL_PRESSED, .keysym = {.scancode = SDL_SCANCODE_W}}},
           {.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 5'000'000'001, .x = 0.25f, .y = 0.75f}},
           {.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 5'000'000'002, .x = 0.5f, .y = 0}},
           {.button = {
                .type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .state = SDL_PRESSED, .x = 100, .y = 20}}});
    EXPECT_EQ(input().moveAxes(), Vec2(0, 1));
    std::vector<Vec2> places;
    for (const Touch& touch : input().touches()) places.push_back(touch.position);
    // Fingers come as fractions of a 1280 by 720 window and y is turned to point up: 0.25 * 1280 =
    // 320 and (1 - 0.75) * 720 = 180. The click is in pixels already, so only its y changes: 720 -
    // 20 = 700.
    EXPECT_THAT(places, ::testing::ElementsAre(Vec2(320, 180), Vec2(640, 720), Vec2(100, 700)));

    frame({{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}}});
    // A lifted touch is still listed for one step as ended, so the list is empty only a frame
    // later.
    frame();
    EXPECT_EQ(input().moveAxes(), Vec2(0));
    EXPECT_TRUE(input().touches().empty());

    frame({{.type = SDL_QUIT}});
    EXPECT_TRUE(world().isQuitting());
}

TEST_F(WindowInput, AGamepadWorksFromWhenItIsPluggedInUntilItIsPulledOut) {
    // Static, because the rumble callback is a plain C function pointer and its lambda can capture
    // nothing.
    static Uint16 rumble = 0;
    const SDL_VirtualJoystickDesc description{.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION,
                                              .type = SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                              .naxes = SDL_CONTROLLER_AXIS_MAX,
                                              .nbuttons = SDL_CONTROLLER_BUTTON_MAX,
                                              .Rumble = [](void*, Uint16 low, Uint16) { return rumble = low, 0; }};
    const int index = SDL_JoystickAttachVirtualEx(&description);
    SDL_Joystick* const pad = SDL_JoystickOpen(index);
    // Lets the window take notice of the new pad before its sticks and buttons move.
    frame();
    // SDL's vertical axis is lowest when pushed up, so the minimum has to arrive as +1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    // About 0.09 of the full 32767, small enough to count as rest.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 3000);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    frame();
    EXPECT_THAT(input().moveAxes(), IsNear(Vec2(0, 1), 0.001f));
    EXPECT_EQ(input().rightStick(), Vec2(0)) << "a stick that rests a little off its centre";
    EXPECT_TRUE(input().wentDown(Key::PadA) && input().wentDown(Key::PadRightTrigger));
    input().vibrate(300);
    EXPECT_GT(rumble, 0);

    SDL_JoystickDetachVirtual(index);
    frame();
    EXPECT_EQ(input().moveAxes(), Vec2(0));
    EXPECT_FALSE(input().isHeld(Key::PadA));
}

} // namespace
} // namespace toehold
