#pragma once

#include "level/game_mod.h"
#include "scene/behaviour.h"

namespace toehold {

class Button;
class Camera;
class CanvasGroup;
class CustomAbilityes;
class Image;
class Joystick;
class Label;
class SoundManager;
class SpectatorModeScript;
class VirtualCamera;
class WinnerPodiumScript;
struct AudioClip;
struct DATA;
struct Picture;
struct _Winners;
namespace Keswin {
class FixedTouchField;
}

/// The hub of a course: it applies the settings, switches the panels, times the run and records its end.
class GameManager final : public Behaviour {
public:
    enum class Panel {
        None,
        Gameplay,
        Win,
        Pause,
        Lose,
        Howtoplay,
        MultiplayerWin,
        MultiplayergameendWithIssue,
        MultiplayerSpectorMode,
        MultiplayerPause,
    };

    struct _gameplaypanel {
        Handle<Object> panel;
        Handle<Object> mobileinputPanel;
        Handle<Joystick> joystick;
        Handle<Button> pauseBtn;
        Handle<Keswin::FixedTouchField> touchfield;
        Handle<Label> timeText; ///< the run's time, or the countdown to the next checkpoint
        Handle<Label> heightText;
        Handle<Button> BalloonBtn; ///< starts a ride
        Handle<Button> endButton;
        Handle<Label> highscoretext; ///< the best height, or the count of checkpoints
        Handle<Object> screenshotObj;
        Handle<Image> screenshotrawimg;
        Handle<Label> screenshottext;

        void describe(Fields& f);
    };

    struct _winPanel {
        Handle<Object> panel;
        Handle<Button> HomeBtn;
        Handle<Label> Timeshow;
        Handle<CanvasGroup> group; ///< fades `mainPanel` in
        Handle<Label> maintimetext;
        Handle<Object> mainPanel; ///< the full win screen, after the video

        void describe(Fields& f);
    };

    struct _losePanel {
        Handle<Object> panel;
        Handle<Button> HomeBtn, RestartBtn;
        Handle<Label> checkpointtext;

        void describe(Fields& f);
    };

    struct _pausePanel {
        Handle<Object> panel;
        Handle<Button> HomeBtn, RestartBtn, Continuebtn;

        void describe(Fields& f);
    };

    struct _howtoplaypanel {
        int timerbeforestart = 3; ///< seconds of the start countdown
        Handle<Object> panel;
        Handle<Button> okaybtn;
        Handle<Object> howtoplaypanel; ///< the instructions
        Handle<Object> countdownpanel;
        Handle<Label> countdownText;
        Asset<AudioClip> ticksound;

        void describe(Fields& f);
    };

    struct _multiplayerResultpanel {
        Handle<Object> panel;
        Handle<Button> mainmenubtn, spectorbtn;
        Handle<Label> WinRewardText; ///< its parent is the reward box
        Handle<Label> WinnerRenkResultText;

        void describe(Fields& f);
    };

    struct _multiplayerPausePanel {
        Handle<Object> panel;
        Handle<Button> continuebtn, respawnbtn, leavegamebtn;

        void describe(Fields& f);
    };

    struct _multiplayerenderror {
        Handle<Object> panel;
        Handle<Label> notice;
        Handle<Button> mainmenubtn;

        void describe(Fields& f);
    };

    struct _multiplayerspectormodepanel {
        Handle<Object> panel;
        Handle<Button> mainmenubtn, ChangeSpectorBtn;
        Handle<Keswin::FixedTouchField> touchfield;
        Template spectormodePrefeb;
        Handle<SpectatorModeScript> spectormode; ///< made on first use

        void describe(Fields& f);
    };

    static inline Handle<GameManager> ins;

    GameMod mod = GameMod::Classic;
    _gameplaypanel gameplay;
    _winPanel winPanel;
    _pausePanel pausePanel;
    _losePanel losePanel;
    _howtoplaypanel howtoplaypanel;
    _multiplayerResultpanel multiplayerResultpanel;
    _multiplayerenderror multiplayerenderrorpanel;
    _multiplayerspectormodepanel spectormodepanel;
    _multiplayerPausePanel multiplayerPausePanel;

    Panel currentPanel = Panel::None;
    float timer = 0;    ///< seconds of the Classic run
    bool Pause = false; ///< the run is paused or over
    Handle<CustomAbilityes> player;
    Handle<SoundManager> soundManager;
    bool MobileInput = true;
    Handle<Keswin::FixedTouchField> touchfield;
    Handle<VirtualCamera> cam, cam2;
    std::function<void()> onClickJump;
    Handle<Camera> CameraCam; ///< takes the picture of a new record
    Asset<DATA> data;
    Handle<WinnerPodiumScript> Spawnedpodium;
    Event<> OnClickMultiplayerRespawn;

    void describe(Fields& f) override;
    void listen(Messages& m) override;

    void ChangePanel(Panel panel);
    /// Stores the result of a single-player run and shows the win panel.
    void EndTrigger();
    void EnableEndbutton(bool enable);
    void TurnOnFullWinScreen();
    void OnBabyModeGameLose() { ChangePanel(Panel::Lose); }
    void ResetTimer() { timer = 0; }

    /// Takes and shows the picture of a new record, once the player has stood for a second.
    Routine screenshoteffect();
    void ScreenShoteffect() { run(screenshoteffect()); }
    Asset<Picture> CaptureImage() const;

    void OnJumpBtnDown();
    void OnClickHome();
    void OnClickRestart();
    void OnClickHowtoplayOkayBtn();

    // In a race.
    void OnMultiplayerGameWin() { ChangePanel(Panel::MultiplayerWin); }
    /// Fills the result panel in for a place, from 0 for first.
    void SetWinner(int renk);
    void SpawnPodium(const Object& PodiumSpawnPoint, const std::vector<_Winners>& winners);
    void MultiplayerEndWithError(const std::string& error);
    /// The race goes on behind the panel.
    void Multiplayer_turnonPausePanel(bool on);
    void Multiplayer_onclickRespawn();
    void Multiplayer_onclickLeaveGame();
    void OnClickMultiplayerEXIT();
    void OnClickMultiplayer_SpectorMode();

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;

    void LoadSettings();
    void Assignevents();
    /// Gives a button its action, followed by the click.
    void bindWithClick(Button& button, const std::function<void()>& action);
    void OnePanelBack();
    void Timer();
    void leaveFor(const std::string& scene);

    void prepareMatch();
    void changeMatchPanel(Panel panel);
    void DestroyPodium();
};

} // namespace toehold
