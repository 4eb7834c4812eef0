#pragma once

#include "scene/component.h"

namespace toehold {

/// The ears of a scene, usually on its camera. Without one, sounds that have a place in the world are silent.
class AudioListener final : public Component {
public:
    static inline float volume = 1; ///< the master volume, 0 to 1

    /// The one enabled last, if any.
    static AudioListener* current();

private:
    void onEnable() override;
    void onDisable() override;
};

} // namespace toehold
