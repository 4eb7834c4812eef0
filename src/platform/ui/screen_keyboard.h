#pragma once

#include "scene/world.h"

#include <string>

namespace toehold {

class Button;
class TextInput;

/// Stands in for a phone's keyboard: a text box over everything else.
class ScreenKeyboard final : public Component {
public:
    enum class Status { Visible, Done, Canceled };

    Handle<Object> sheet; ///< hidden once the player is done
    Handle<TextInput> field;
    Handle<Button> done;
    Handle<Button> cancel;

    /// Opens it empty. The handle can be read until the next opening, or the end of the scene.
    static Handle<ScreenKeyboard> open();

    Status status() const { return status_; }
    const std::string& text() const;

    void describe(Fields& f) override;
    void onWake() override;

private:
    void close(Status status);

    Status status_ = Status::Visible;
};

} // namespace toehold
