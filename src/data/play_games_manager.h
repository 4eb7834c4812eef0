#pragma once

#include "online/answer.h"
#include "scene/behaviour.h"

namespace toehold {

class Label;

/// Signs the player in, however many tries it takes, and reports their user id once.
class playGamesManager final : public Behaviour {
public:
    Handle<Label> DetailsText;   ///< the start-up screen's status line
    Handle<Object> noRoomNotice; ///< says why a first start on a full device waits
    std::function<void(const std::string& userId)> OnLogin;

    void SignIn();
    /// The key file is all that a sign-in takes, so this asks the player for no more than the silent one does.
    void ManuallySignIn() { run(attempt()); }
    void testingfuction();
    void ProcessAuthentication(const Result<std::string>& status);

    void describe(Fields& f) override;

private:
    void onStart() override;
    Routine attempt();
};

} // namespace toehold
