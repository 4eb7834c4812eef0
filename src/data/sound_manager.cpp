/*
 * Plays effects and music through two audio sources on one lasting object, looking up each sound's
 * clip and levels in a table. Effects share one source, whose volume and pitch are set anew before
 * each play by index, while music has its own looping source.
 */
#include "data/sound_manager.h"

#include "audio/mixer.h"
#include "core/fields.h"
#include "core/log.h"
#include "scene/component_registry.h"

namespace toehold {
namespace {

// Negative ids are ruled out before the cast to an unsigned index. The pointer leads into the
// table itself, so it must not be kept across a change to the table.
const SoundManager::SoundDATA* rowOf(const std::vector<SoundManager::SoundDATA>& table, int id, const char* kind) {
    if (id >= 0 && id < std::ssize(table)) return &table[std::size_t(id)];
    log::warn("there is no {} {}", kind, id);
    return nullptr;
}

// A spread of 0 leaves the value as it is.
float varied(float value, float spread) { return value + spread * world().system<Mixer>().randomSpread(); }

} // namespace

TOEHOLD_COMPONENT(SoundManager);

void SoundManager::SoundDATA::describe(Fields& f) {
    f("clip", clip)("volume", volume)("pitch", pitch)("randomvolume", randomvolume)("randompitch", randompitch);
}

void SoundManager::describe(Fields& f) { f("data", data)("bgmdata", bgmdata); }

void SoundManager::onWake() {
    object().surviveSceneChanges();
    // A second manager removes itself and returns before it adds any sources, so the first keeps
    // its place and its music.
    if (instance) {
        object().destroy();
        return;
    }
    instance = this;
    // Added now rather than at the start, because a hub that starts first may already ask for its music.
    sfxsource = object().add<AudioSource>();
    Bgmsource = object().add<AudioSource>();
    Bgmsource->loop = true;
}

void SoundManager::PlayThisClip(int id) {
    if (const SoundDATA* d = rowOf(data, id, "sound effect")) {
        sfxsource->volume = varied(d->volume, d->randomvolume);
        sfxsource->pitch = varied(d->pitch, d->randompitch);
        sfxsource->playOneShot(d->clip);
    }
}

void SoundManager::PlayThisClip(const Asset<AudioClip>& clip) { sfxsource->playOneShot(clip); }

void SoundManager::PlayThisClip(int id, Vec3 position) {
    if (const SoundDATA* d = rowOf(data, id, "sound effect"))
        playClipAt(d->clip, position, varied(d->volume, d->randomvolume));
}

void SoundManager::PlayThisBgm(int id, float playbackposition) {
    // Handled before the lookup, which would refuse -1 with a warning. Any other index outside the
    // table leaves the current music playing.
    if (id == NoMusic) {
        Bgmsource->stop();
    } else if (const SoundDATA* music = rowOf(bgmdata, id, "music")) {
        Bgmsource->volume = music->volume;
        Bgmsource->pitch = music->pitch;
        Bgmsource->clip = music->clip;
        Bgmsource->play(playbackposition);
    }
}

} // namespace toehold
