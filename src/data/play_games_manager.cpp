/*
 * Signs in after a short delay and keeps trying until it works. Each failure schedules the next
 * attempt through `ManuallySignIn`, with no limit on their number; a success calls `OnLogin` and
 * schedules nothing more.
 */
#include "data/play_games_manager.h"

#include "data/data.h"
#include "online/online.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(playGamesManager);

constexpr float attemptDelay = 1; ///< seconds

void playGamesManager::describe(Fields& f) { f("DetailsText", DetailsText)("noRoomNotice", noRoomNotice); }

void playGamesManager::onStart() {
    // This path never asks the account service and reports a fixed id instead.
    if (DATA::Instance()->IgnoreSighin) {
        after(attemptDelay, &playGamesManager::testingfuction);
        return;
    }
    after(attemptDelay, &playGamesManager::SignIn);
    DetailsText->text = "Game Loading...";
}

void playGamesManager::testingfuction() {
    if (OnLogin) OnLogin("TestingID");
}

void playGamesManager::SignIn() {
    DetailsText->text = "Logging In...";
    run(attempt());
}

Routine playGamesManager::attempt() { ProcessAuthentication(co_await online().account().signIn()); }

void playGamesManager::ProcessAuthentication(const Result<std::string>& status) {
    // Tried again every second, it goes on by itself as soon as there is room.
    const bool lacksRoom = !status && online().account().lacksRoom();
    // Set on every result, so the notice disappears once a later attempt succeeds or fails for
    // another reason.
    noRoomNotice->setActive(lacksRoom);
    if (!status) {
        log::warn("the sign-in failed: {}", status.error);
        // The delay counts from the failed answer, so attempts in this chain don't overlap.
        after(attemptDelay, &playGamesManager::ManuallySignIn);
    } else if (OnLogin) {
        OnLogin(*status);
    }
}

} // namespace toehold
