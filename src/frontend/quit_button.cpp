/*
 * Quits the world when the button on the same object is clicked.
 */
#include "frontend/quit_button.h"

#include "scene/world.h"
#include "ui/button.h"

namespace toehold {

TOEHOLD_COMPONENT(QuitButton);

void QuitButton::onWake() {
    get<Button>()->onClick.subscribe(this, [] { world().quit(); });
}

} // namespace toehold
