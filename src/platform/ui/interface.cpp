#include "ui/interface.h"

#include "input/input.h"
#include "scene/roster.h"
#include "ui/canvas.h"
#include "ui/layout.h"
#include "ui/text_input.h"

namespace toehold {

void Interface::run(Phase phase) {
    if (phase == Phase::Interface) {
        desktop_.update();
        if (focus_) world().guard(*focus_, [this] { focus_->takeTyping(); });
        router_.route();
    } else if (phase == Phase::Presentation) {
        for (const Canvas* canvas : Roster<Canvas>::all()) Layout::arrangeBeneath(canvas->object());
    }
}

void Interface::setFocus(TextInput* field) {
    focus_ = field;
    // Kept in step with the focus, since DesktopControls drops its look area while this is set.
    input().typing = field != nullptr;
}

} // namespace toehold
