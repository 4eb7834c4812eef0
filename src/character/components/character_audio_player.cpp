/*
 * Plays a randomly drawn clip on the given source.
 */
#include "character/components/character_audio_player.h"

#include "scene/world.h"

namespace toehold::Pellor::Components {

TOEHOLD_COMPONENT(CharacterAudioPlayer);

void CharacterAudioPlayer::playOn(AudioSource* source, std::span<const Asset<AudioClip>> clips) {
    // Returning on an empty list also avoids drawing an index from zero clips.
    if (!source || clips.empty()) return;
    source->clip = clips[size_t(world().random().below(int(clips.size())))];
    source->play();
}

} // namespace toehold::Pellor::Components
