/*
 * Spawns the keyboard from a template and turns its two buttons into a status that callers read
 * afterwards. Either button ends in close(), which records the result before it hides the sheet.
 */
#include "ui/screen_keyboard.h"

#include "ui/button.h"
#include "ui/text_input.h"

namespace toehold {

Handle<ScreenKeyboard> ScreenKeyboard::open() {
    if (const auto earlier = world().find<ScreenKeyboard>()) earlier->object().destroy();
    return world().spawn(Template::named("ui/keyboard"))->get<ScreenKeyboard>();
}

void ScreenKeyboard::describe(Fields& f) {
    f.required("sheet", sheet).required("field", field).required("done", done).required("cancel", cancel);
}

void ScreenKeyboard::onWake() {
    done->onClick.subscribe(this, [this] { close(Status::Done); });
    cancel->onClick.subscribe(this, [this] { close(Status::Canceled); });
}

const std::string& ScreenKeyboard::text() const { return field->text(); }

void ScreenKeyboard::close(Status status) {
    status_ = status;
    // Only deactivates the sheet and destroys nothing, so status() and text() still answer.
    sheet->setActive(false);
}

TOEHOLD_COMPONENT(ScreenKeyboard);

} // namespace toehold
