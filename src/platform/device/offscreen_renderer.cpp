/*
 * Renders pictures through an EGL context that has no window or surface. The context and the
 * renderer are made together at the first drawing, and `device` makes the context current before
 * each use.
 */
#include "device/offscreen_renderer.h"

#include "device/render/renderer.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdexcept>

namespace toehold {
namespace {

class WindowlessContext {
public:
    WindowlessContext() : display_(eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) {
        // Asks for major version 3; EGL_NONE ends the list.
        const std::array<EGLint, 3> version{EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
        if (eglInitialize(display_, nullptr, nullptr))
            context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, version.data());
        // Also reached when the display can't be initialized, as the context then keeps its
        // initial value.
        if (context_ == EGL_NO_CONTEXT)
            throw std::runtime_error("there is no OpenGL ES 3 driver to draw pictures with");
        makeCurrent();
    }
    WindowlessContext(const WindowlessContext&) = delete;
    WindowlessContext& operator=(const WindowlessContext&) = delete;
    ~WindowlessContext() {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }

    void makeCurrent() const { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

private:
    EGLDisplay display_;
    EGLContext context_ = EGL_NO_CONTEXT;
};

} // namespace

struct OffscreenRenderer::Device {
    explicit Device(const render::Quality& quality) : renderer(quality) {}
    // This body runs before the members are destroyed, so the renderer can free its GL objects in
    // its own context.
    ~Device() { context.makeCurrent(); }

    // Must stay above the renderer: members are built in this order and destroyed in reverse, so
    // the context outlives the renderer.
    WindowlessContext context;
    render::Renderer renderer;
};

OffscreenRenderer::OffscreenRenderer(const render::Quality& quality) : quality_(quality) {}

OffscreenRenderer::~OffscreenRenderer() = default;

Picture OffscreenRenderer::draw(int width, int height) { return device().renderer.drawToPicture(width, height); }

Picture OffscreenRenderer::photograph(const Camera& camera, int width, int height) {
    return device().renderer.photograph(camera, width, height);
}

render::DrawCounts OffscreenRenderer::counts() const {
    // Asking before the first picture gives empty counts and doesn't start the driver.
    return device_ ? device_->renderer.counts() : render::DrawCounts{};
}

OffscreenRenderer::Device& OffscreenRenderer::device() {
    // If the construction throws, `device_` stays empty and the next drawing tries again.
    if (!device_) device_ = std::make_unique<Device>(quality_);
    device_->context.makeCurrent();
    return *device_;
}

} // namespace toehold
