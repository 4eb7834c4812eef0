#pragma once

#include "input/keys.h"
#include "scene/component.h"
#include "ui/pointer.h"

#include <string>

namespace toehold {

struct AudioClip;
class Label;

/// One line that the player types into. While it has the focus, keys do not work the on-screen controls. Whatever is
/// typed, pasted or set, it takes no character that is hidden in a line (see `isHiddenInALine`).
class TextInput final : public Component, public PointerHandler {
public:
    Handle<Label> label;
    Handle<Object> placeholder; ///< shown while the text is empty
    int characterLimit = 200;
    bool focusOnShow = false;
    Asset<AudioClip> sound; ///< of a key that changes the text

    Event<> onSubmit; ///< Return was pressed

    const std::string& text() const { return text_; }
    void setText(std::string text);

    void focus();
    bool hasFocus() const { return focused() == this; }
    static TextInput* focused();
    /// Bytes of the text before the caret.
    std::size_t caret() const { return caret_; }

    /// Applies what was typed in this frame.
    void takeTyping();

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent&) override { focus(); }

private:
    void insert(std::string_view typed);
    void press(Key key);
    void show();

    std::string text_;
    std::size_t caret_ = 0;
};

} // namespace toehold
