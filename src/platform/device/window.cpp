/*
 * Opens a window with an OpenGL ES 3 context through SDL, and runs the two halves of a frame.
 * `beginFrame` waits for its due time, passes on the events and measures the time gone by; `show`
 * draws the view and swaps it in. The surface is built before the renderer and the input devices,
 * which need its context and its window. Where OpenGL runs on the processor, the renderer gets a
 * lower quality and draws fewer pixels.
 */
#include "device/window.h"

#include "core/picture.h"
#include "device/input_devices.h"
#include "device/render/renderer.h"
#include "input/input.h"

#include <chrono>
#include <thread>

namespace toehold {
namespace {

using Time = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

/// SDL, a window of its making, and that window's drawing context.
class Surface {
public:
    explicit Surface(const std::string& title) {
        // With this off, a finger arrives only as a touch, and not a second time as a mouse. The
        // hints come before `SDL_Init`, because that is where the video driver is chosen.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // Looking for a Wayland display that was never named only prints complaints.
        if (SDL_GetPlatform() == std::string_view("Linux") && !SDL_getenv("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
        // With no display, SDL would settle for a window that nobody can see.
        const auto isUnseen = [] { return SDL_GetCurrentVideoDriver() == std::string_view("offscreen"); };
        // The offscreen driver is accepted when the environment names a driver, since it was then
        // asked for.
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || (isUnseen() && !SDL_getenv("SDL_VIDEODRIVER")))
            throw std::runtime_error("there is no display to open the game's window on");
        // Started apart from the video, so that a failure here doesn't keep the window from
        // opening.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);

        // SDL reads these when it makes the window and the context, so they have to be set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) throw std::runtime_error(std::string("the display has no OpenGL ES 3: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, 480, 270);
        SDL_GL_SetSwapInterval(1);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    SDL_Window* window() const { return window_; }

    glm::ivec2 pixels() const {
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
        // A size of zero would break the divisions that depend on it, such as the scale in `show`.
        return glm::max(size, 1);
    }

    void toggleFullScreen() const {
        // In a window the inverted flags leave the full-screen bits set, which asks for full
        // screen; in full screen they leave 0, which asks for a window.
        SDL_SetWindowFullscreen(window_, ~SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// Needs a current context: without one `glGetString` returns null, from which no view can be made.
bool drawsInSoftware() {
    const std::string_view driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return driver.find("llvmpipe") != driver.npos || driver.find("softpipe") != driver.npos;
}

} // namespace

struct Window::Parts {
    explicit Parts(const std::string& title) : surface(title) {}

    // Members are built in this order and destroyed in reverse, so the context is there before the
    // driver is asked for its name, and outlives the renderer.
    Surface surface;
    bool software = drawsInSoftware();
    render::Renderer renderer{software ? render::Quality::software() : render::Quality{}};
    InputDevices devices{*surface.window()};
    Time::time_point lastFrame = Time::now();
    Time::time_point due = lastFrame;
};

Window::Window(const std::string& title) : parts_(std::make_unique<Parts>(title)) {
    // Set here as well, so that code which runs before the first `beginFrame` finds a real size.
    input().screenSize = parts_->surface.pixels();
}

Window::~Window() = default;

float Window::beginFrame() {
    // Frames are due at even steps, so that oversleeping once does not slow the rate; a late one starts a new count.
    const Seconds interval(1.0f / static_cast<float>(std::max(world().clock().frameRateLimit, 1)));
    // At a limit of 60 the step is 16.7 ms. After a frame due at 100 ms the next is due at 116.7;
    // if the thread wakes at 118, the one after is still due at 133.3. If that time has passed
    // already, say at 140, the count goes on from 140. A limit below 1 counts as 1.
    parts_->due = std::max(parts_->due + std::chrono::duration_cast<Time::duration>(interval), Time::now());
    std::this_thread::sleep_until(parts_->due);

    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) world().quit();
        // Ignoring repeats keeps a held key from switching back and forth.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
            parts_->surface.toggleFullScreen();
        parts_->devices.handle(event);
    }
    parts_->devices.update();
    input().screenSize = parts_->surface.pixels();

    // Measured from one call to the next, so it includes the wait. The first call counts from the
    // window's construction.
    const Time::time_point before = std::exchange(parts_->lastFrame, Time::now());
    return Seconds(parts_->lastFrame - before).count();
}

void Window::show() {
    if (SDL_GetWindowFlags(parts_->surface.window()) & SDL_WINDOW_MINIMIZED) return;
    const glm::ivec2 size = parts_->surface.pixels();
    constexpr float mostSoftwarePixels = 1280 * 720;
    // The root turns a ratio of areas into a scale for each side: 1920 by 1080 gives 0.667, which
    // makes 1280 by 720. A smaller window would give more than 1, and is held at 1.
    const float affordable = std::sqrt(mostSoftwarePixels / static_cast<float>(size.x * size.y));
    parts_->renderer.drawToWindow(size.x, size.y, parts_->software ? std::min(affordable, 1.0f) : 1);
    SDL_GL_SwapWindow(parts_->surface.window());
    // Frames that queue up for a slow processor would only add lag, and hold memory.
    if (parts_->software) glFinish();
}

Picture Window::photograph(const Camera& camera, int width, int height) {
    return parts_->renderer.photograph(camera, width, height);
}

} // namespace toehold
