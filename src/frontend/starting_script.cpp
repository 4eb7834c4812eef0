/*
 * Takes the player from the Google Play login to HomeScene. The login starts StartNextProcess,
 * which waits for the update check and then either goes on with the stored id or asks the cloud
 * whether the user exists. A known player passes through welcomeBack, a new one through
 * askForName, OnClickSave and the video; both end in LoadGame. A failed lookup goes to
 * retryLookup, which tries again after a delay or lets the player choose.
 */
#include "frontend/starting_script.h"

#include "data/firebase_data_handler.h"
#include "data/pdata.h"
#include "data/play_games_manager.h"
#include "data/sound_manager.h"
#include "frontend/inapp_update_checker.h"
#include "frontend/load_with_progress.h"
#include "frontend/player_name.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/slider.h"
#include "ui/text_input.h"
#include "video/video_player.h"

namespace toehold {

TOEHOLD_COMPONENT(StartingScript);

void StartingScript::describe(Fields& f) {
    f("cutscene", cutscene)("cutscene2", cutscene2)("skipBtn", skipBtn)("loadingObj", loadingObj);
    f("FirstTimepanel", FirstTimepanel)("nameinputfield", nameinputfield)("saveBTN", saveBTN)("errortext", errortext);
    f("LoadingPanel", LoadingPanel)("loadingslider", loadingslider)("loadingtext", loadingtext);
    f("lookupNotice", lookupNotice)("lookupRetryDelay", lookupRetryDelay)("lookupTries", lookupTries);
    f("localPlayOffer", localPlayOffer)("retryBtn", retryBtn)("playHereBtn", playHereBtn);
}

void StartingScript::onStart() {
    world().clock().timeScale = 1;
    for (const auto& hidden : {FirstTimepanel, LoadingPanel, cutscene, loadingObj, lookupNotice, localPlayOffer})
        hidden->setActive(false);
    errortext->object().setActive(false);
    // This and the login may come in either order; the flag lets StartNextProcess wait for
    // whichever is late.
    InappUpdateChecker::ins->OnUpdateCheckComplete = [this] { onupdatecheckcomplete = true; };
    get<playGamesManager>()->OnLogin = [this](const std::string& id) { OnGooglePlayLogin(id); };
    retryBtn->onClick.subscribe(this, [this] { answerLocalPlayOffer(false); });
    playHereBtn->onClick.subscribe(this, [this] { answerLocalPlayOffer(true); });
}

// The id is taken by value because the routine outlives the call that started it.
Routine StartingScript::StartNextProcess(std::string id) {
    while (!onupdatecheckcomplete) co_await realSeconds(1);
    // With an id stored on this device the cloud is not asked at all.
    if (!PDATA::GooglePlayId().empty()) {
        welcomeBack();
        co_return;
    }
    const auto onAnswer = [this](bool exists) {
        lookupNotice->setActive(false);
        if (exists) welcomeBack();
        else askForName();
    };
    FirebaseDataHandler::instance->CheckUserExist(id, onAnswer, [this, id] { run(retryLookup(id)); });
}

Routine StartingScript::retryLookup(std::string id) {
    // The count is never reset, so with lookupTries at 3 the offer comes at failures 3, 6, 9 and
    // so on. lookupTries must not be 0, since it divides.
    if (++failedLookups_ % lookupTries == 0) {
        lookupId_ = id;
        lookupNotice->setActive(false);
        localPlayOffer->setActive(true);
        co_return;
    }
    lookupNotice->setActive(true);
    co_await realSeconds(lookupRetryDelay);
    // Starts the whole process afresh, so a retry checks the stored id again before it asks the
    // cloud.
    run(StartNextProcess(id));
}

void StartingScript::answerLocalPlayOffer(bool playHere) {
    if (!localPlayOffer->isActive()) return; // both buttons in one frame
    localPlayOffer->setActive(false);
    SoundManager::instance->PlayThisClip(SoundManager::Click);
    // No id is stored then, so nothing is uploaded over the cloud profile, and the next start looks for it again.
    if (playHere) return welcomeBack();
    lookupNotice->setActive(true);
    run(StartNextProcess(lookupId_));
}

void StartingScript::welcomeBack() {
    if (PDATA::Username().empty()) return askForName(); // they quit at the name entry last time
    // A flag left by an earlier name entry would start the tutorial in the home scene, which only
    // looks whether the key exists.
    store().erase("tutorial");
    LoadGame();
}

void StartingScript::askForName() {
    store().setInt("tutorial", 1);
    FirstTimepanel->setActive(true);
    saveBTN->onClick.subscribe(this, &StartingScript::OnClickSave);
    saveBTN->onClick.subscribe(this, [] { SoundManager::instance->PlayThisClip(SoundManager::Click); });
    // Enter in the name field raises the button's own event, so it gets the same check and click
    // sound as a press.
    nameinputfield->onSubmit.subscribe(this, [this] { saveBTN->onClick(); });

    cutscene->setActive(true);
    vplayer = cutscene->get<VideoPlayer>();
    vplayer->onEnd.subscribe(this, &StartingScript::OnVideoEnd);
    // Skipping takes the same path as the end of the video, so the two cannot drift apart.
    skipBtn->onClick.subscribe(this, [this] { OnVideoEnd(*vplayer); });
    vplayer->playOnEnable = false;
    vplayer->stop();
    vplayer->prepare();
}

void StartingScript::OnClickSave() {
    // A refused name changes nothing: the panel stays open and the player can try again.
    if (!isValidPlayerName(nameinputfield->text())) return errorLine_.show(*errortext, playerNameRule);

    PDATA::Username = nameinputfield->text();
    for (const int starter : {0, 1, 2}) PDATA::UnlockThis(starter);
    store().setInt("FIRSTTIME", 1);
    // Comes after the name and the three starters are in PDATA, so that they are already set when
    // the save is made.
    FirebaseDataHandler::instance->DefaultDataSave();
    FirstTimepanel->setActive(false);

    // Playing waits for both the name and the video. If the video is ready first it starts here;
    // otherwise the subscription starts it, and loadingObj fills the gap. Subscribing any earlier
    // could start the video while the name is still being typed.
    if (vplayer->isPrepared()) return Vplayer_prepareCompleted(*vplayer);
    vplayer->onPrepared.subscribe(this, &StartingScript::Vplayer_prepareCompleted);
    loadingObj->setActive(true);
}

void StartingScript::Vplayer_prepareCompleted(VideoPlayer& player) {
    cutscene2->setActive(true);
    player.play();
    loadingObj->setActive(false);
}

void StartingScript::OnVideoEnd(VideoPlayer& vp) {
    LoadGame();
    vp.object().setActive(false);
}

void StartingScript::LoadGame() {
    if (std::exchange(loading_, true)) return; // Skip and the video's end can fall in one frame
    LoadingPanel->setActive(true);
    run(LoadGameAsync());
    FirebaseDataHandler::instance->UpdateDatabase();
}

Routine StartingScript::LoadGameAsync() { return loadWithProgress("HomeScene", loadingslider, loadingtext); }

} // namespace toehold
