#include "audio/audio_listener.h"
#include "audio/audio_source.h"
#include "core/curve.h"
#include "scene/behaviour.h"

namespace toehold {

/// Sets the volume of the source beside it by how high up the listener is.
class VolumeByHeight final : public Behaviour {
public:
    Curve volume;          ///< by metres of height
    float fadeTime = 1.5f; ///< seconds from silence to full volume, so that neither a start nor a respawn jumps

    void describe(Fields& f) override { f.required("volume", volume)("fadeTime", fadeTime); }

private:
    void onLateFrame() override {
        const AudioListener* listener = AudioListener::current();
        const float wanted = listener ? volume.at(listener->object().position().y) : 0;
        float& now = get<AudioSource>()->volume;
        now = moveTowards(now, wanted, world().clock().realDelta / fadeTime);
    }
};

TOEHOLD_COMPONENT(VolumeByHeight);

} // namespace toehold
