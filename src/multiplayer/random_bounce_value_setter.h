#pragma once

#include "net/network_behaviour.h"

namespace toehold {

class BounceObjectScript;

/// Makes one pad in each group strong, the same one for everybody in the race.
class RandomBounceValueSetter final : public NetworkBehaviour {
public:
    struct _setfixvalue {
        float value = 0; ///< the force of the chosen pad
        std::vector<Handle<BounceObjectScript>> bouncepads;
        void describe(Fields& f);
    };

    ObserversCall<int, int> SetValueClient{this, &RandomBounceValueSetter::follow};

    std::vector<_setfixvalue> fixvalueClass;

    void describe(Fields& f) override { f("fixvalueClass", fixvalueClass); }

    // On the server.
    void Initialize();
    void SetValue(int index, int bouncepadID);

private:
    void follow(int index, int bouncepadID);
    void strengthen(int index, int bouncepadID);
};

} // namespace toehold
