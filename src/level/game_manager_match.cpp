/*
 * Adds the race side of the hub: connecting its buttons, switching its panels, filling in the
 * result and managing the podium. onStart calls prepareMatch in Multiplayer mode, and ChangePanel
 * hands the race panels to changeMatchPanel. The pause and error panels can also be set directly,
 * without ChangePanel, and those methods then keep currentPanel up to date themselves. The exits
 * go through OnClickMultiplayerEXIT, which cleans up the client before the home scene loads.
 */
#include "character/controller/fixed_touch_field.h"
#include "data/data.h"
#include "graphics/camera.h"
#include "graphics/camera_driver.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/spectator_mode_script.h"
#include "multiplayer/winner_podium_script.h"
#include "ui/button.h"
#include "ui/label.h"

// The hub's part in a race: its result, pause, notice and spectator panels, and the podium.
namespace toehold {

void GameManager::_multiplayerResultpanel::describe(Fields& f) {
    f("panel", panel)("mainmenubtn", mainmenubtn)("spectorbtn", spectorbtn)("WinRewardText", WinRewardText);
    f("WinnerRenkResultText", WinnerRenkResultText);
}

void GameManager::_multiplayerPausePanel::describe(Fields& f) {
    f("panel", panel)("continuebtn", continuebtn)("respawnbtn", respawnbtn)("leavegamebtn", leavegamebtn);
}

void GameManager::_multiplayerenderror::describe(Fields& f) {
    f("panel", panel)("notice", notice)("mainmenubtn", mainmenubtn);
}

void GameManager::_multiplayerspectormodepanel::describe(Fields& f) {
    f("panel", panel)("mainmenubtn", mainmenubtn)("ChangeSpectorBtn", ChangeSpectorBtn)("touchfield", touchfield);
    f("spectormodePrefeb", spectormodePrefeb);
}

void GameManager::prepareMatch() {
    const auto exit = [this] { OnClickMultiplayerEXIT(); };
    // An early finisher is still connected when the result shows, so its home button must let go of the server too.
    bindWithClick(*multiplayerResultpanel.mainmenubtn, exit);
    bindWithClick(*multiplayerenderrorpanel.mainmenubtn, exit);
    bindWithClick(*multiplayerResultpanel.spectorbtn, [this] { OnClickMultiplayer_SpectorMode(); });
    bindWithClick(*spectormodepanel.mainmenubtn, exit);
    bindWithClick(*gameplay.pauseBtn, [this] { Multiplayer_turnonPausePanel(true); });
    bindWithClick(*multiplayerPausePanel.continuebtn, [this] { Multiplayer_turnonPausePanel(false); });
    bindWithClick(*multiplayerPausePanel.respawnbtn, [this] { Multiplayer_onclickRespawn(); });
    bindWithClick(*multiplayerPausePanel.leavegamebtn, [this] { Multiplayer_onclickLeaveGame(); });
    // With an empty action, this binding adds just the click sound.
    bindWithClick(*spectormodepanel.ChangeSpectorBtn, [] {});

    // This is the result for a player without a winning place. SetWinner replaces the text and
    // shows the reward box hidden below.
    multiplayerResultpanel.WinnerRenkResultText->text = "<color=red>Better Luck</color>\n next time";
    multiplayerResultpanel.WinRewardText->object().parent()->setActive(false);
}

// The early returns matter. Pausing changes only the gameplay and pause panels, spectating goes on
// to swap the result panel for its own, and only MultiplayerWin reaches the end.
void GameManager::changeMatchPanel(Panel panel) {
    // MultiplayerEndWithError shows this panel and hides the others by itself.
    if (panel == Panel::MultiplayergameendWithIssue) return;
    gameplay.panel->setActive(false);
    multiplayerPausePanel.panel->setActive(panel == Panel::MultiplayerPause);
    if (panel == Panel::MultiplayerPause) return;
    multiplayerResultpanel.panel->setActive(panel == Panel::MultiplayerWin);
    spectormodepanel.panel->setActive(panel == Panel::MultiplayerSpectorMode);
    // Spectators have no run to pause, so the button goes too.
    if (panel == Panel::MultiplayerSpectorMode) return gameplay.pauseBtn->object().setActive(false);
    pausePanel.panel->setActive(false);
    input().vibrate(300);
}

// The place indexes winnerrewards from 0, so it must be below the number of entries. A reward of
// 500 is shown as +500.
void GameManager::SetWinner(int renk) {
    multiplayerResultpanel.WinnerRenkResultText->text = data->winnerrewards.at(static_cast<size_t>(renk)).winnerrenk;
    multiplayerResultpanel.WinRewardText->text =
        fmt::format("+{}", MultiplayerHandler::instance->GetRewardAmount(renk));
    multiplayerResultpanel.WinRewardText->object().parent()->setActive(true);
}

void GameManager::SpawnPodium(const Object& PodiumSpawnPoint, const std::vector<_Winners>& winners) {
    // Removes an earlier podium first, so that at most one stands and Spawnedpodium doesn't lose
    // track of it.
    DestroyPodium();
    Spawnedpodium = world()
                        .spawn(data->podium, PodiumSpawnPoint.position(), PodiumSpawnPoint.rotation())
                        ->get<WinnerPodiumScript>();
    Spawnedpodium->SetupPodium(winners);
}

void GameManager::DestroyPodium() {
    if (!Spawnedpodium) return;
    // The handle is emptied as the podium is destroyed, so a second call returns at the check
    // above. The camera driver is therefore switched on again only when there was a podium.
    std::exchange(Spawnedpodium, nullptr)->object().destroy();
    Camera::main()->get<CameraDriver>()->setEnabled(true);
}

void GameManager::OnClickMultiplayer_SpectorMode() {
    // The spectator object is spawned on the first request and kept in the handle for later ones.
    if (!spectormodepanel.spectormode)
        spectormodepanel.spectormode = world().spawn(spectormodepanel.spectormodePrefeb)->get<SpectatorModeScript>();
    DestroyPodium();
    ChangePanel(Panel::MultiplayerSpectorMode);
}

void GameManager::MultiplayerEndWithError(const std::string& error) {
    for (Object* panel : {gameplay.panel, pausePanel.panel, multiplayerPausePanel.panel, multiplayerResultpanel.panel,
                          spectormodepanel.panel})
        panel->setActive(false);
    multiplayerenderrorpanel.panel->setActive(true);
    // Set by hand because ChangePanel is bypassed. With this value OnePanelBack does nothing, so
    // the back button can't leave the notice.
    currentPanel = Panel::MultiplayergameendWithIssue;
    Pause = true;
    multiplayerenderrorpanel.notice->text = error;
}

// Leaves Pause, the player's camera and the clock's scale alone, all of which ChangePanel would
// set for Gameplay.
void GameManager::Multiplayer_turnonPausePanel(bool on) {
    gameplay.panel->setActive(!on);
    multiplayerPausePanel.panel->setActive(on);
    currentPanel = on ? Panel::MultiplayerPause : Panel::Gameplay;
}

void GameManager::Multiplayer_onclickRespawn() {
    log::info("on click respawn btn");
    // The panel closes before the event goes out, so subscribers find the hub back on Gameplay.
    Multiplayer_turnonPausePanel(false);
    OnClickMultiplayerRespawn();
}

void GameManager::Multiplayer_onclickLeaveGame() {
    // Marks the match as finished before the cleanup; the other exits leave this flag alone.
    MultiplayerHandler::instance->gamefinished = true;
    OnClickMultiplayerEXIT();
}

void GameManager::OnClickMultiplayerEXIT() {
    MultiplayerHandler::instance->CleanClientForNextMatch();
    // Going home also saves the player's high score, through leaveFor.
    OnClickHome();
}

} // namespace toehold
