/*
 * Shows one message at a time: a new toast destroys the one it finds, and each runs on real time
 * until it destroys its own object. share() uses the same path to confirm the copy.
 */
#include "ui/toast.h"

#include "input/input.h"
#include "scene/behaviour.h"
#include "ui/canvas.h"
#include "ui/label.h"

namespace toehold {

/// Fades in, stays a while, fades out and goes.
class Toast final : public Behaviour {
public:
    float duration = 3; ///< seconds
    float fade = 0.25f; ///< seconds

    void describe(Fields& f) override { f("duration", duration)("fade", fade); }

    void onFrame() override {
        age_ += world().clock().realDelta;
        // The nearer end decides. With the defaults, an age of 0.125 gives 0.5, and an age of 2.9
        // gives 0.4.
        get<CanvasGroup>()->alpha = clamp01(std::min(age_, duration - age_) / fade);
        if (age_ > duration) object().destroy();
    }

private:
    float age_ = 0;
};

TOEHOLD_COMPONENT(Toast);

void showToast(const std::string& text) {
    if (const auto earlier = world().find<Toast>()) earlier->object().destroy();
    world().spawn(Template::named("ui/toast"))->getInChildren<Label>()->text = text;
}

void share(const std::string& text, const std::string& link) {
    input().copyText(text + link);
    showToast("Copied! Paste it anywhere to share.");
}

} // namespace toehold
