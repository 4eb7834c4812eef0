/*
 * Enabled listeners join a roster and leave it when disabled, and the last in it is the current
 * one, or null when it is empty.
 */
#include "audio/audio_listener.h"

#include "scene/component_registry.h"
#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(AudioListener);

AudioListener* AudioListener::current() {
    const auto& listeners = Roster<AudioListener>::all();
    return listeners.empty() ? nullptr : listeners.back();
}

void AudioListener::onEnable() { Roster<AudioListener>::join(this); }

void AudioListener::onDisable() { Roster<AudioListener>::leave(this); }

} // namespace toehold
