#pragma once

#include "audio/playback.h"
#include "core/random.h"
#include "scene/system.h"

#include <map>
#include <vector>

namespace toehold {

/// Everything that is sounding. It keeps time by itself, so the game behaves the same with no sound output.
/// Sounds run on real time: pausing the game doesn't hold them.
class Mixer final : public System {
public:
    const std::vector<std::shared_ptr<Playback>>& playbacks() const { return playbacks_; }

    /// Draws one of the clip's takes, never the one that it played last. A null clip plays nothing, and gives null.
    std::shared_ptr<Playback> start(Playback playback);
    void stopAllOf(const AudioSource& source);
    /// From -1 to 1. It has a generator of its own, so that adding a sound never changes how a seeded run plays.
    float randomSpread() { return random_.between(-1, 1); }
    /// From 0 to 1, from the same generator.
    float randomShare() { return random_.unit(); }

private:
    void run(Phase phase) override;

    int drawTake(const AudioClip& clip);

    std::vector<std::shared_ptr<Playback>> playbacks_;
    std::map<const AudioClip*, int> lastTakes_;
    Random random_;
};

/// Plays `clip` once, from everywhere.
void playClip(const Asset<AudioClip>& clip, float volume = 1);
/// Plays `clip` once, from a point in the world.
void playClipAt(const Asset<AudioClip>& clip, Vec3 position, float volume = 1);

} // namespace toehold
