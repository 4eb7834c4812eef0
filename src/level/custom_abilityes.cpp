/*
 * Applies the rules of a run to the player frame by frame: it turns height into feet, follows the
 * best height and puts the player back after a fall into the water. onWake collects the sounds and
 * the components beside it, onStart records the starting place, and joinCourse takes the labels
 * and managers that the current mode needs. That mode then selects the update that onFrame runs.
 * Counts gather in fields until SaveHighScore moves them into PDATA.
 */
#include "level/custom_abilityes.h"

#include "animation/animator.h"
#include "character/abilities/locomotion.h"
#include "character/components/character_audio_player.h"
#include "character/components/i_mover.h"
#include "character/components/simple_footstep.h"
#include "character/controller/ability_scheduler.h"
#include "character/controller/cs_player_controller.h"
#include "data/data.h"
#include "data/pdata.h"
#include "graphics/particle_system.h"
#include "level/check_point_manager.h"
#include "level/game_manager.h"
#include "net/network_animator.h"
#include "physics/rigid_body.h"
#include "ui/label.h"

// The rules of a run. The model is in custom_abilityes_model.cpp and the knock-down in custom_abilityes_stun.cpp.
namespace toehold {
namespace {

constexpr float feetPerMetre = 3;
constexpr float respawnHeight = 7; ///< metres above the start
constexpr float fartJumpTime = 1;  ///< seconds

} // namespace

TOEHOLD_COMPONENT(CustomAbilityes);

void CustomAbilityes::describe(Fields& f) {
    f("WaterLevel", WaterLevel)("disablewhenend", disablewhenend)("CurrentCharacter", CurrentCharacter);
    f("camanim", camanim)("fartparticle", fartparticle)("HomePanel", HomePanel)("isinlobby", isinlobby);
}

void CustomAbilityes::listen(Messages& m) { m.on("OnPlayerStandUP", this, &CustomAbilityes::OnPlayerStandUP); }

void CustomAbilityes::onWake() {
    data = DATA::Instance();
    soundJump = data->soundJump;
    soundBouncepad = data->soundBouncepad;
    soundLedgegrab = data->soundGrabledge;
    soundFootstep = data->soundFootstep;
    soundWaterfall = data->soundWaterfall;

    // Taken this early because a hub may call before this component has started.
    rb = get<RigidBody>();
    anim = get<Animator>();
    _mover = get<Pellor::Components::IMover>();
    cscontroller = get<Pellor::Controller::CSPlayerController>();
    _audioPlayer = get<Pellor::Components::CharacterAudioPlayer>();
    abilityScheduler = get<Pellor::AbilityScheduler>();
    defaultability = get<Pellor::Abilities::Locomotion>();
}

void CustomAbilityes::onStart() {
    // ReSpawn and a fall into the water both return the player here, 7 metres above where it first
    // stood.
    startingpos = object().position() + axis::up * respawnHeight;
    startingYaw = yawOf(object().rotation());
    EnableFartJump(false);
    if (const auto footstep = get<Pellor::Components::SimpleFootstep>()) footstep->AssignFootstepClip(soundFootstep);
    if (GameManager::ins) joinCourse();
    // In a race the model is the one that the player's owner announces.
    if (mod != GameMod::Multiplayer) LoadThisCharacter(PDATA::Character);
}

void CustomAbilityes::joinCourse() {
    manager = GameManager::ins;
    mod = manager->mod;
    heighttext = manager->gameplay.heightText;
    // A race returns before manager->player is set, because several players' copies may run this.
    // OnStartClient sets it for the owned copy.
    if (mod == GameMod::Multiplayer) return joinMatch();

    manager->player = this;
    // A Baby course returns before the high score is set up, because CheckPointManager writes its
    // progress, such as 2/5, into that same label.
    if (mod == GameMod::Baby) {
        checkpointmanager = CheckPointManager::ins;
        return;
    }
    // A speedrun hides the record, and through this flag also stops UpdateClassicMod from raising
    // it.
    showhighscore = PDATA::speedrun == 0;
    highscore = PDATA::Highscore;
    highscoretext = manager->gameplay.highscoretext;
    highscoretext->object().parent()->setActive(showhighscore);
    highscoretext->text = std::to_string(highscore);
}

void CustomAbilityes::onFrame() {
    if (HomePanel) return;
    playerY = object().position().y;
    switch (mod) {
    case GameMod::Classic: UpdateClassicMod(); break;
    case GameMod::Baby: UpdateBabyMod(); break;
    case GameMod::Multiplayer: UpdateMultiplayerMod(); break;
    }
    // The time is only counted down while the effect is on, since the subtraction is skipped when
    // isfartjump is false.
    if (isfartjump && (fartjumpautodisabletime -= deltaTime()) < 0) EnableFartJump(false);
}

void CustomAbilityes::UpdateClassicMod() {
    showHeight();
    highestfeetcurrent = std::max(highestfeetcurrent, currentfeet);
    if (showhighscore && currentfeet > highscore) {
        highscore = currentfeet;
        highscoretext->text = std::to_string(highscore);
        // With a stored best of 100, reaching 101 feet calls the screenshot effect, and 102
        // changes only the label, because the exchange leaves the trigger set.
        if (!std::exchange(screenshottrigger, true)) manager->ScreenShoteffect();
    }
    if (playerY < WaterLevel) OnPlayerFallInWater();
}

void CustomAbilityes::UpdateBabyMod() {
    showHeight();
    if (playerY < WaterLevel) OnPlayerFallInWater();
}

void CustomAbilityes::UpdateMultiplayerMod() {
    if (playerY < WaterLevel) OnPlayerFallInWater();
}

void CustomAbilityes::showHeight() {
    // The cast drops the fraction towards zero: 2.5 metres is 7.5 and shows as 7 feet, and -0.5
    // metres shows as -1.
    currentfeet = static_cast<int>(playerY * feetPerMetre);
    if (heighttext) heighttext->text = std::to_string(currentfeet) + "feet";
}

void CustomAbilityes::OnPlayerFallInWater() {
    ++fallinwatercount;
    // Zero stands for no checkpoint reached, which is also what GetCheckPointPosition returns
    // before the first one. The other modes use it to fall back on the starting position, and they
    // have no checkpointmanager to ask.
    const Vec3 checkpoint = mod == GameMod::Baby ? checkpointmanager->GetCheckPointPosition() : Vec3(0);
    object().setPosition(isZero(checkpoint) ? startingpos : checkpoint);
    // Back at the start, the player is shown the way up the course, and not the sea that they fell into.
    if (isZero(checkpoint) && cscontroller) cscontroller->LookAlong(startingYaw);
    if (mod == GameMod::Classic && manager) manager->ResetTimer();
    playVoice(soundWaterfall);
}

void CustomAbilityes::playVoice(const Asset<AudioClip>& clip) {
    if (_audioPlayer) _audioPlayer->PlayVoice(clip);
}

void CustomAbilityes::AddBouceForce(float force, int bounceSoundID) {
    // Comes before the body is checked, so that another racer's copy shows the particles too.
    EnableFartJump(true);
    if (!rb) return; // another racer's copy, which its owner launches
    // Clears the fall or rise so far, so the launch depends on the force alone: a player falling
    // at 10 metres a second leaves the pad as fast as one that stood on it.
    rb->velocity.y = 0;
    rb->addImpulse(axis::up * force);
    cscontroller->Fart = true;
    if (bounceSoundID >= 0 && bounceSoundID < std::ssize(soundBouncepad))
        playVoice(soundBouncepad[static_cast<size_t>(bounceSoundID)]);
    else log::warn("there is no bounce pad sound {}", bounceSoundID);
}

void CustomAbilityes::EnableFartJump(bool enable) {
    isfartjump = enable;
    // Another bounce during the effect sets the time back to a full second and does not add to it.
    if (enable) fartjumpautodisabletime = fartJumpTime;
    if (fartparticle) enable ? fartparticle->play() : fartparticle->stop();
}

void CustomAbilityes::AnimatorCrossFade(const std::string& key, float value) {
    // In a race only the owned copy has netanim, so calls on the other copies do nothing here.
    // Outside a race the local animator is used directly.
    if (netanim) netanim->crossFade(key, value);
    else if (mod != GameMod::Multiplayer && anim) anim->crossFade(key, value);
}

void CustomAbilityes::pauseJump(bool pause) { cscontroller->pauseJump = pause; }

bool CustomAbilityes::CheckGround() const { return _mover->IsGrounded(); }

void CustomAbilityes::EnablePlayerCamera(bool enable) {
    if (!disablewhenend.empty()) disablewhenend.front()->setActive(enable);
}

void CustomAbilityes::SwitchCam(bool fardistance) { camanim->play(fardistance ? "farview" : "closeview"); }

void CustomAbilityes::SaveHighScore() {
    // Each exchange reads a count and zeroes it in one step, so what has been added to a total is
    // not added again.
    PDATA::TotalFeetDitance += std::exchange(highestfeetcurrent, 0);
    PDATA::FallinWater += std::exchange(fallinwatercount, 0);
    PDATA::Jumpingg += std::exchange(jumpcount, 0);
    PDATA::LedgeGrab += std::exchange(ledgegrabcount, 0);
    // The record is a maximum and not a sum, so it is replaced only by a greater height, and only
    // in Classic.
    if (mod == GameMod::Classic && PDATA::Highscore < highscore) PDATA::Highscore = highscore;
}

void CustomAbilityes::EndGateTrigger() {
    for (const Handle<Object>& part : disablewhenend) part->setActive(false);
    // A kinematic body no longer answers to forces, so the player stays where it reached the gate.
    rb->setKinematic(true);
    cscontroller->ClearInputs();
    // With the inputs cleared and this component disabled, the animator would otherwise keep the
    // last speed it was given.
    anim->setFloat("Speed", 0);
    setEnabled(false);
}

} // namespace toehold
