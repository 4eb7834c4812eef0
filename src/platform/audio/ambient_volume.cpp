#include "audio/audio_listener.h"
#include "audio/audio_source.h"
#include "core/curve.h"
#include "scene/behaviour.h"

namespace toehold {
namespace {

/// Sets the volume of the source beside it by where the listener is, and glides to it, so that neither a start nor
/// a respawn jumps.
template <class Measure> class AmbientVolume : public Behaviour {
public:
    Curve volume;          ///< by the listener's metres, as `Measure` takes them
    float fadeTime = 1.5f; ///< seconds from silence to full volume

    void describe(Fields& f) override { f.required("volume", volume)("fadeTime", fadeTime); }

private:
    void onLateFrame() override {
        const AudioListener* listener = AudioListener::current();
        const float wanted = listener ? volume.at(Measure{}(listener->object(), object())) : 0;
        float& now = get<AudioSource>()->volume;
        now = moveTowards(now, wanted, world().clock().realDelta / fadeTime);
    }
};

struct Height {
    float operator()(const Object& ears, const Object&) const { return ears.position().y; }
};

struct Distance {
    float operator()(const Object& ears, const Object& place) const {
        return length(ears.position() - place.position());
    }
};

} // namespace

/// For what fills the air at a height: the surf below, the wind above.
class VolumeByHeight final : public AmbientVolume<Height> {};
/// For what belongs to a place, and is heard everywhere near it: birds in the trees, a party.
class VolumeByDistance final : public AmbientVolume<Distance> {};

TOEHOLD_COMPONENT(VolumeByHeight);
TOEHOLD_COMPONENT(VolumeByDistance);

} // namespace toehold
