/*
 * Carries a course from the press of the end button to the full win screen. Entering the trigger
 * shows the button and leaving hides it; a click runs EndGame, which pauses the run and moves the
 * red button down and back. After a short delay Startending records the result, moves the player
 * and turns the cutscene on. The end of the video then brings up the win screen.
 */
#include "level/end_trigger_script.h"

#include "audio/audio_source.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "tween/tween.h"
#include "ui/button.h"
#include "video/video_player.h"

namespace toehold {

TOEHOLD_COMPONENT(EndTriggerScript);

void EndTriggerScript::describe(Fields& f) {
    f.required("playerpoint", playerpoint).required("cutSceneobject", cutSceneobject);
    f.required("cutscenecam", cutscenecam).required("redbtnObject", redbtnObject);
}

void EndTriggerScript::onStart() {
    cutSceneobject->setActive(false);
    // Relies on the hub's ins, which GameManager sets in its onWake.
    GameManager::ins->gameplay.endButton->onClick.subscribe(this, &EndTriggerScript::EndGame);
    vidplayer = cutSceneobject->get<VideoPlayer>();
    vidplayer->onEnd.subscribe(this, [this](VideoPlayer&) { onVideoEnd(); });
}

void EndTriggerScript::onTriggerEnter(Collider&) { GameManager::ins->EnableEndbutton(true); }

void EndTriggerScript::onTriggerExit(Collider&) { GameManager::ins->EnableEndbutton(false); }

void EndTriggerScript::EndGame() {
    // A second click during the animation stops here, so the result is recorded only once.
    if (std::exchange(ended_, true)) return;
    // Set before the animation, so that the hub's Timer doesn't add the wait to the run.
    GameManager::ins->Pause = true;
    GameManager::ins->gameplay.panel->setActive(false);

    if (const auto thunk = redbtnObject->get<AudioSource>()) thunk->play();
    tweenLocalPosition(*this, *redbtnObject, {0, 0.58f, 0}, 0.3f).ease(Ease::Linear).onComplete([this] {
        tweenLocalPosition(*this, *redbtnObject, {0, 1, 0}, 0.4f).ease(Ease::Linear).onComplete([this] {
            after(1, &EndTriggerScript::Startending);
        });
    });
}

void EndTriggerScript::Startending() {
    GameManager& hub = *GameManager::ins;
    hub.EndTrigger();
    hub.player->EndGateTrigger();
    hub.player->object().setPose(playerpoint->position(), playerpoint->rotation());
    cutSceneobject->setActive(true);
    cutscenecam->setActive(true);
}

void EndTriggerScript::onVideoEnd() {
    GameManager::ins->TurnOnFullWinScreen();
    cutSceneobject->get<AudioSource>()->volume = 0.3f;
}

} // namespace toehold
