#pragma once

#include "audio/audio_source.h"
#include "scene/behaviour.h"

#include <vector>

namespace toehold {

/// Plays interface sounds, short effects and the music by their index in two tables. It outlives scene changes.
class SoundManager final : public Behaviour {
public:
    /// The rows of `data` that the game plays.
    enum Effect {
        Click = 0,
        Achievement = 3,
        CoinsAdded = 4,
        CoinsSpent = 6,
        RaceFinished = 7,
        MatchEndFanfare = 8,
        MatchEndCheer = 9,
        AnimalHit = 10,
        LobbyTick = 11,
        MatchFlash = 12,
        CarHit = 13,
        CharacterChosen = 14,
    };
    /// The rows of `bgmdata`.
    enum Music { NoMusic = -1, MenuMusic = 0 };

    struct SoundDATA {
        Asset<AudioClip> clip;
        float volume = 1;       ///< 0 to 1
        float pitch = 1;        ///< playback speed
        float randomvolume = 0; ///< each play of an effect is up to this much louder or softer
        float randompitch = 0;  ///< and up to this much higher or lower

        void describe(Fields& f);
    };

    static inline Handle<SoundManager> instance;

    Handle<AudioSource> sfxsource;
    Handle<AudioSource> Bgmsource;
    std::vector<SoundDATA> data;
    std::vector<SoundDATA> bgmdata;

    void describe(Fields& f) override;
    void onWake() override;

    void PlayThisClip(int id);
    /// Plays at the volume and pitch of the last effect from the table.
    void PlayThisClip(const Asset<AudioClip>& clip);
    /// Plays at a point in the world, at the clip's own pitch.
    void PlayThisClip(int id, Vec3 position);
    /// Starts the music anew, `playbackposition` seconds in. `NoMusic` stops it.
    void PlayThisBgm(int id, float playbackposition = 0);
};

} // namespace toehold
