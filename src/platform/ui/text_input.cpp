/*
 * Edits one line of UTF-8 text around a caret counted in bytes. setText and typing both pass
 * through insert(), which filters and limits characters, and show() then copies the result to the
 * label. The focus itself is held by the Interface system.
 */
#include "ui/text_input.h"

#include "audio/mixer.h"
#include "core/shown_text.h"
#include "input/input.h"
#include "ui/interface.h"
#include "ui/label.h"

#include <utf8.h>

namespace toehold {
namespace {

bool continuesCharacter(char byte) { return (byte & 0xc0) == 0x80; }

// Steps back over continuation bytes, whose top bits are 10. In "aé", which is 3 bytes long, it
// goes from 3 to 1 and not into the middle of the é.
std::size_t characterBefore(const std::string& text, std::size_t at) {
    while (at > 0 && continuesCharacter(text[--at])) {
    }
    return at;
}

std::size_t characterAfter(const std::string& text, std::size_t at) {
    // At the end, text[size()] reads as a null byte, which stops the loop.
    while (at < text.size() && continuesCharacter(text[++at])) {
    }
    return at;
}

} // namespace

void TextInput::describe(Fields& f) {
    f.required("label", label)("placeholder", placeholder)("characterLimit", characterLimit);
    f("focusOnShow", focusOnShow)("sound", sound)("onSubmit", onSubmit);
}

TextInput* TextInput::focused() { return world().system<Interface>().focus(); }

void TextInput::focus() { world().system<Interface>().setFocus(this); }

void TextInput::onEnable() {
    show();
    if (focusOnShow) focus();
}

void TextInput::onDisable() {
    if (hasFocus()) world().system<Interface>().setFocus(nullptr);
}

void TextInput::setText(std::string text) {
    text_.clear();
    caret_ = 0;
    insert(text);
    show();
}

// Text goes in before the keys, so a Backspace in the same frame works on what was just typed.
// Enter comes last, so listeners of onSubmit find the finished text.
void TextInput::takeTyping() {
    const std::string before = text_;
    insert(input().typedText());
    for (const Key key : input().typedKeys()) press(key);
    if (text_ != before) playClip(sound);
    show();
    if (input().wentDown(Key::Enter)) onSubmit();
}

void TextInput::insert(std::string_view typed) {
    const std::string valid = utf8::replace_invalid(std::string(typed));
    // Counts characters, not bytes; hidden ones are skipped without using any room.
    auto room = characterLimit - utf8::distance(text_.begin(), text_.end());
    for (std::size_t at = 0, next = 0; at < valid.size() && room > 0; at = next) {
        if (isHiddenInALine(nextCharacter(valid, next))) continue;
        text_.insert(caret_, valid, at, next - at);
        caret_ += next - at;
        --room;
    }
}

void TextInput::press(Key key) {
    const std::size_t before = characterBefore(text_, caret_), after = characterAfter(text_, caret_);
    switch (key) {
    // Erases and then falls through to move the caret as Left does. At the start of the text,
    // before equals the caret and nothing is erased.
    case Key::Backspace: text_.erase(before, caret_ - before); [[fallthrough]];
    case Key::Left: caret_ = before; break;
    case Key::Delete: text_.erase(caret_, after - caret_); break;
    case Key::Right: caret_ = after; break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = text_.size(); break;
    default: break;
    }
}

void TextInput::show() {
    label->literal = true;
    label->text = text_;
    if (placeholder) placeholder->setActive(text_.empty());
}

TOEHOLD_COMPONENT(TextInput);

} // namespace toehold
