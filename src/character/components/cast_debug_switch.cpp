#include "character/components/cast_debug.h"
#include "physics/collider.h"

namespace toehold::Pellor::Debugging {

/// A trigger that turns the `CastDebug` of whoever steps on it on or off.
class CastDebugSwitch final : public Behaviour {
public:
    void onTriggerEnter(Collider& other) override {
        if (const Handle<CastDebug> debug = other.get<CastDebug>()) debug->setEnabled(!debug->enabled());
    }
};

TOEHOLD_COMPONENT(CastDebugSwitch);

} // namespace toehold::Pellor::Debugging
