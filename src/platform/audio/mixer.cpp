#include "audio/mixer.h"

#include "audio/audio_source.h"
#include "scene/world.h"

namespace toehold {

float Falloff::gainAt(float distance) const {
    // Sound falls off with the inverse of distance, which never reaches zero; the second factor sees to that.
    return distance <= near ? 1 : near / distance * (1 - fractionBetween(near, far, distance));
}

std::shared_ptr<Playback> Mixer::start(Playback playback) {
    if (!playback.clip) return nullptr;
    playback.take = drawTake(*playback.clip);
    playback.time = playback.startTime;
    return playbacks_.emplace_back(std::make_shared<Playback>(std::move(playback)));
}

int Mixer::drawTake(const AudioClip& clip) {
    const int count = int(clip.takes.size());
    if (count == 1) return 0;
    // The same take twice running is what gives a sound away as canned.
    int& last = lastTakes_.try_emplace(&clip, count - 1).first->second;
    last = (last + 1 + random_.below(count - 1)) % count;
    return last;
}

void Mixer::stopAllOf(const AudioSource& source) {
    for (const auto& playback : playbacks_) playback->stopped |= playback->source == &source;
}

void Mixer::run(Phase phase) {
    if (phase == Phase::Input) {
        // Not at the frame's end, so that even the shortest clip is there for the output to see.
        for (const auto& playback : playbacks_) {
            playback->time += world().clock().realDelta * playback->pitch;
            if (playback->loop) playback->time = std::fmod(playback->time, playback->sound().length);
        }
        std::erase_if(playbacks_, [](const auto& each) { return each->stopped || each->time >= each->sound().length; });
    } else if (phase == Phase::Presentation) {
        for (const auto& playback : playbacks_)
            if (playback->source && !playback->stopped) playback->source->steer(*playback);
    }
}

void playClip(const Asset<AudioClip>& clip, float volume) {
    world().system<Mixer>().start({.clip = clip, .volume = volume});
}

void playClipAt(const Asset<AudioClip>& clip, Vec3 position, float volume) {
    world().system<Mixer>().start({.clip = clip, .volume = volume, .spatial = true, .position = position});
}

} // namespace toehold
