#pragma once

#include "scene/system.h"
#include "ui/desktop_controls.h"
#include "ui/pointer_router.h"

namespace toehold {

class TextInput;

/// Runs the widgets: hands them the frame's input, keeps the text focus, and lays them out before they are drawn.
class Interface final : public System {
public:
    void run(Phase phase) override;

    TextInput* focus() const { return focus_; }
    void setFocus(TextInput* field);

    bool isPressed(const Object& element) const { return router_.isPressed(element); }

private:
    DesktopControls desktop_;
    PointerRouter router_;
    Handle<TextInput> focus_;
};

} // namespace toehold
