/*
 * Names the fields and the message through which a scene sets up the hub. The hub passes its panel
 * structs by name, and the describe of a struct names the members inside it. The structs for race
 * panels have theirs beside the race code.
 */
#include "audio/audio_clip.h"
#include "character/controller/fixed_touch_field.h"
#include "graphics/camera.h"
#include "graphics/virtual_camera.h"
#include "level/game_manager.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/joystick.h"
#include "ui/label.h"

// What a course's scene sets on its hub.
namespace toehold {

TOEHOLD_COMPONENT(GameManager);

// Nothing is marked as required, since a scene may lack the panels of other modes. State such as
// timer, Pause, currentPanel and player is left out because the code sets it while running.
void GameManager::describe(Fields& f) {
    f("mod", mod)("gameplay", gameplay)("winPanel", winPanel)("pausePanel", pausePanel)("losePanel", losePanel);
    f("howtoplaypanel", howtoplaypanel)("touchfield", touchfield)("cam", cam)("cam2", cam2)("CameraCam", CameraCam);
    f("multiplayerResultpanel", multiplayerResultpanel)("multiplayerenderrorpanel", multiplayerenderrorpanel);
    f("spectormodepanel", spectormodepanel)("multiplayerPausePanel", multiplayerPausePanel);
}

// The handler passes the press on to onClickJump, and does nothing while that is empty.
void GameManager::listen(Messages& m) { m.on("OnJumpBtnDown", this, &GameManager::OnJumpBtnDown); }

// The hub describes another touchfield of its own, and that is the one LoadSettings gives the
// sensitivity.
void GameManager::_gameplaypanel::describe(Fields& f) {
    f("panel", panel)("mobileinputPanel", mobileinputPanel)("joystick", joystick)("pauseBtn", pauseBtn);
    f("touchfield", touchfield)("timeText", timeText)("heightText", heightText)("BalloonBtn", BalloonBtn);
    f("endButton", endButton)("highscoretext", highscoretext)("screenshotObj", screenshotObj);
    f("screenshotrawimg", screenshotrawimg)("screenshottext", screenshottext);
}

// ChangePanel shows panel when the run ends; mainPanel waits for TurnOnFullWinScreen.
void GameManager::_winPanel::describe(Fields& f) {
    f("panel", panel)("HomeBtn", HomeBtn)("Timeshow", Timeshow)("group", group)("maintimetext", maintimetext);
    f("mainPanel", mainPanel);
}

void GameManager::_losePanel::describe(Fields& f) {
    f("panel", panel)("HomeBtn", HomeBtn)("RestartBtn", RestartBtn)("checkpointtext", checkpointtext);
}

void GameManager::_pausePanel::describe(Fields& f) {
    f("panel", panel)("HomeBtn", HomeBtn)("RestartBtn", RestartBtn)("Continuebtn", Continuebtn);
}

// The okay button swaps the inner howtoplaypanel for countdownpanel, and panel is hidden when the
// count ends.
void GameManager::_howtoplaypanel::describe(Fields& f) {
    f("timerbeforestart", timerbeforestart)("panel", panel)("okaybtn", okaybtn)("howtoplaypanel", howtoplaypanel);
    f("countdownpanel", countdownpanel)("countdownText", countdownText)("ticksound", ticksound);
}

} // namespace toehold
