#pragma once

#include "graphics/overlay_source.h"
#include "scene/behaviour.h"

struct ImGuiContext;

namespace toehold {

/// A tool drawn with Dear ImGui over everything else, and worked by touch or the mouse. While it is disabled it costs
/// nothing.
class DeveloperScreen : public Behaviour, private OverlaySource {
public:
    DeveloperScreen();

protected:
    /// Makes this frame's ImGui calls.
    virtual void draw() = 0;

private:
    struct Release {
        void operator()(ImGuiContext* context) const;
    };

    void onLateFrame() final;
    void drawOverlay(Overlay& overlay) final;
    void open();

    std::unique_ptr<ImGuiContext, Release> context_;
    std::shared_ptr<Picture> font_;
};

} // namespace toehold
