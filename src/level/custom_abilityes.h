#pragma once

#include "level/atteck_type.h"
#include "level/game_mod.h"
#include "scene/behaviour.h"

namespace toehold {

class Animator;
class CheckPointManager;
class GameManager;
class Label;
class NetworkAnimator;
class NetworkPlayer;
class ParticleSystem;
class RigidBody;
struct AudioClip;
struct DATA;
namespace Pellor {
class AbilityScheduler;
}
namespace Pellor::Abilities {
class AbstractAbility;
}
namespace Pellor::Components {
class CharacterAudioPlayer;
class IMover;
} // namespace Pellor::Components
namespace Pellor::Controller {
class CSPlayerController;
}

/// The game's rules for a player: its model, its height and statistics, the water, bounce pads and knock-downs.
class CustomAbilityes final : public Behaviour {
public:
    float WaterLevel = -1.2f;                   ///< metres; below it the player has fallen in
    std::vector<Handle<Object>> disablewhenend; ///< hidden at the end gate; the first is the player's camera
    Handle<Object> CurrentCharacter;            ///< the model
    Handle<Animator> camanim;                   ///< the camera rig's, with "farview" and "closeview"
    Handle<ParticleSystem> fartparticle;
    bool HomePanel = false; ///< a preview: no rules apply
    bool isinlobby = false; ///< the monster form changes only the skeleton

    Asset<AudioClip> soundJump, soundLedgegrab, soundFootstep, soundWaterfall;
    std::vector<Asset<AudioClip>> soundBouncepad;

    int highscore = 0; ///< feet: the stored best height, raised during the run
    int currentfeet = 0;
    int highestfeetcurrent = 0; ///< feet: the best height of this run
    int fallinwatercount = 0;
    int ledgegrabcount = 0;
    int jumpcount = 0;

    void describe(Fields& f) override;
    void listen(Messages& m) override;

    /// In a race: makes this the hub's player, if this client owns it.
    void OnStartClient(NetworkPlayer& script);

    void LoadThisCharacter(int id);
    void MonsterAnimator(bool on) { run(AnimatorSwitchcoro(on)); }
    void ChangeAnimatorAvatar(bool on);
    /// The cross-fade that the other players of a race see too.
    void AnimatorCrossFade(const std::string& key, float value);

    void AddBouceForce(float force, int bounceSoundID);
    void EnableFartJump(bool enable);
    /// Knocks the player down, away from `target`, for `duration` seconds and the time it takes to get up.
    void StunPlayer(AtteckType type, const Object& target, float duration);
    void OnPlayerStandUP();
    void ReSpawn() { object().setPosition(startingpos); }
    void pauseJump(bool pause);
    bool CheckGround() const;

    void EnablePlayerCamera(bool enable);
    void SwitchCam(bool fardistance);

    int GethighScore() const { return highscore; }
    /// Adds the run's counts to the lifetime totals. Calling it again adds nothing more.
    void SaveHighScore();
    /// Freezes the player for the ending.
    void EndGateTrigger();

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;

    void joinCourse();
    void joinMatch();
    void UpdateClassicMod();
    void UpdateBabyMod();
    void UpdateMultiplayerMod();
    void showHeight();
    void OnPlayerFallInWater();
    void playVoice(const Asset<AudioClip>& clip);

    Routine AnimatorSwitchcoro(bool on);
    void restartAnimator();

    Routine OnPlayerStunCorotine(float duration, std::string animation);
    void SetFriction(float time);
    void ReleaseFriction();
    void endStun();

    Asset<DATA> data;
    GameMod mod = GameMod::Classic;
    Handle<GameManager> manager;
    Handle<CheckPointManager> checkpointmanager;
    Handle<Label> heighttext, highscoretext;

    Handle<RigidBody> rb;
    Handle<Animator> anim;
    Handle<NetworkAnimator> netanim; ///< only on the copy that this client owns
    Handle<NetworkPlayer> networkplayer;
    Handle<Pellor::Controller::CSPlayerController> cscontroller;
    Handle<Pellor::AbilityScheduler> abilityScheduler;
    Handle<Pellor::Abilities::AbstractAbility> defaultability;
    Handle<Pellor::Components::IMover> _mover;
    Handle<Pellor::Components::CharacterAudioPlayer> _audioPlayer;

    float playerY = 0;
    Vec3 startingpos{0};
    float startingYaw = 0; ///< degrees: the way the player faces at the start, up the course
    bool showhighscore = false;
    bool screenshottrigger = false; ///< this run's record has had its picture taken
    bool isfartjump = false;
    float fartjumpautodisabletime = 0; ///< seconds left of the effect
    bool ismonsteranim = false;

    // A hit from the front throws the player on its back, from where it gets up facing the sky.
    std::string _anim_frontstand = "skyfacingstand";
    std::string _anim_backstand = "groundfacingstand";
    std::string _anim_carcrashback = "backcarcrash";
    std::string _anim_carcrashfront = "frontcarcrash";
    RoutineHandle stuncoro;
    RoutineHandle frictionRelease_;
};

} // namespace toehold
