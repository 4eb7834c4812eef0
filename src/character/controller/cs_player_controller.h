#pragma once

#include "character/controller/player_controller.h"

namespace toehold {
class GameManager;
class Joystick;
namespace Keswin {
class FixedTouchField;
}
} // namespace toehold

namespace toehold::Pellor::Controller {

/// The game's input controller: it reads the course's on-screen controls, and the rules can pause it.
class CSPlayerController final : public PlayerController {
public:
    bool isStunned = false;   ///< no ability runs
    bool pauseInputs = false; ///< movement and jump are not read
    bool pauseJump = false;

    bool Fart = false, Drop = false; // one-shot

    void listen(Messages& m) override;

    /// Binds the course's on-screen controls to this character.
    void SetupControls();
    void UpdateGyroSetting();
    /// While paused, the player can only look around.
    void PauseInput(bool pause);
    /// Reads nothing at all until `PauseInput` is next called.
    void ClearInputs();
    void ResetActions() override;
    void LegacyInput() override;

    void OnMove(Vec2 value) override;
    void OnLook(Vec2 value) override;
    void OnJump(bool value) override;
    void OnWalk(bool value) override;
    void OnDrop(bool value) { Drop = value; }

private:
    void onStart() override;
    void copyTo(Abilities::CharacterActions& actions) const override;

    Vec2 readLook() const;
    void OnClickJump();

    Handle<GameManager> gameManager;
    Handle<Joystick> joystick;
    Handle<Keswin::FixedTouchField> touchfield;
    bool MobileInput = false;
    bool useGyro = false;
    bool readLookInput = false; ///< while the inputs are paused
    float jumpautodisable = 0;  ///< seconds until a jump that nobody took is forgotten
};

} // namespace toehold::Pellor::Controller
