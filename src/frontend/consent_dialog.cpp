/*
 * Turns a button press into an answer: the `dialog` callback installed on waking shows the panel
 * and hands out a question, which close() later resolves.
 */
#include "frontend/consent_dialog.h"

#include "online/online.h"
#include "ui/button.h"

namespace toehold {

TOEHOLD_COMPONENT(ConsentDialog);

void ConsentDialog::describe(Fields& f) { f("panel", panel)("agree", agree)("refuse", refuse); }

void ConsentDialog::onWake() {
    agree->onClick.subscribe(this, [this] { close(true); });
    refuse->onClick.subscribe(this, [this] { close(false); });
    online().consent().dialog = [self = Handle(this)] {
        self->panel->setActive(true);
        return self->question_.emplace();
    };
}

void ConsentDialog::onDestroy() { close(RequestFailure("the dialog was closed without an answer")); }

void ConsentDialog::close(Result<bool> outcome) {
    if (panel) panel->setActive(false);
    // Emptying `question_` before resolving means a question is answered once, and a close with
    // none pending just hides the panel.
    if (const auto question = std::exchange(question_, std::nullopt)) question->resolve(std::move(outcome));
}

} // namespace toehold
