#pragma once

#include "online/answer.h"
#include "scene/component.h"

namespace toehold {

class Button;

/// The face of the consent form: one question and two buttons.
class ConsentDialog final : public Component {
public:
    Handle<Object> panel;
    Handle<Button> agree, refuse;

    void describe(Fields& f) override;

private:
    void onWake() override;
    void onDestroy() override;
    void close(Result<bool> outcome);

    std::optional<Answer<bool>> question_;
};

} // namespace toehold
