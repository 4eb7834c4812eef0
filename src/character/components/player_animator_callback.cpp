#include "character/controller/cs_player_controller.h"

namespace toehold {

/// Gives the player the controls back at the "ReleaseStun" event of a getting-up clip.
class PlayerAnimatorCallback final : public Component {
public:
    void listen(Messages& m) override { m.on("ReleaseStun", this, &PlayerAnimatorCallback::ReleaseStun); }

    void ReleaseStun() {
        if (const auto player = get<Pellor::Controller::CSPlayerController>()) player->PauseInput(false);
    }
};

TOEHOLD_COMPONENT(PlayerAnimatorCallback);

} // namespace toehold
