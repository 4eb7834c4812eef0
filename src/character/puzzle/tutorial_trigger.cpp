#include "physics/collider.h"
#include "scene/behaviour.h"

namespace toehold::Pellor::Tutorial {

/// Shows a hint while the player is inside the trigger beside it.
class TutorialTrigger final : public Behaviour {
public:
    Handle<Object> targetTutorial;

    void describe(Fields& f) override { f.required("targetTutorial", targetTutorial); }
    void onTriggerEnter(Collider& other) override { showFor(other, true); }
    void onTriggerExit(Collider& other) override { showFor(other, false); }

private:
    void onWake() override { targetTutorial->setActive(false); }

    void showFor(const Collider& other, bool shown) {
        if (other.object().tag == "Player") targetTutorial->setActive(shown);
    }
};

TOEHOLD_COMPONENT(TutorialTrigger);

} // namespace toehold::Pellor::Tutorial
