/*
 * Fetches the Classic and the multiplayer board from the cloud and turns the answers into rows
 * that open a player's profile. Both go through one coroutine, `load`, which learns what differs
 * from a `Board` and keeps the profiles in a vector whose index is the row's id. A click finds its
 * profile by that id, so the vectors may grow but must not be reordered or trimmed while rows
 * exist. The buttons do nothing until `setUpLeaderboard` has subscribed to them.
 */
#include "data/firebase_data_handler.h"

#include "data/database_profile.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "frontend/home_manager.h"
#include "frontend/profile_prefeb_script.h"
#include "ui/button.h"
#include "ui/label.h"

#include <cctype>

namespace toehold {

/// What differs between the two boards.
struct FirebaseDataHandler::Board {
    bool isClassic;
    const Template& rowTemplate;
    Object& rowParent;
    Object& noData;
    std::vector<std::shared_ptr<UserProfile>>& profiles;
    bool& isLoaded;
    void (FirebaseDataHandler::*setUpRow)(profilePrefebScript&, int, const UserProfile&);
};

namespace {

/// A player who left before naming themselves has a profile all the same, and would otherwise be a blank row.
std::string shownName(const std::string& username) {
    // `all_of` is true for an empty string too, so a missing name counts as blank. The byte is
    // taken as `unsigned char` because `isspace` is undefined for the negative values that
    // non-ASCII text can give.
    const bool blank = std::ranges::all_of(username, [](unsigned char c) { return std::isspace(c); });
    return blank ? "Unnamed climber" : username;
}

FirebaseDataHandler::UserProfile rowOf(const DatabaseProfile& profile) {
    return {
        .Name = shownName(profile.username),
        .Url = profile.url,
        .Character = profile.character,
        .Win = std::to_string(profile.win),
        .MultiplayerWin = std::to_string(profile.multiplayerwin),
        .SpeedRun = PDATA::convertIntoTimeFormat(profile.speedrun),
        .Achievement = profile.achievement,
    };
}

void showProfilePanel() {
    // Where there is no home manager the request is dropped.
    if (HomeManager::ins) HomeManager::ins->ChangePanel(HomeManager::Panel::profile);
}

} // namespace

void FirebaseDataHandler::setUpLeaderboard() {
    EnableLoadingPanel(false, "");
    for (const auto& part : {leaderboardPanel, noclassicdata, nomultiplayerdata}) part->setActive(false);

    backbtn->onClick.subscribe(this, [this] { leaderboardPanel->setActive(false); });
    classicbtn->onClick.subscribe(this, &FirebaseDataHandler::onclickClassicbtn);
    multiplayerbtn->onClick.subscribe(this, &FirebaseDataHandler::onclickMultiplayerbtn);
    noticebtn->onClick.subscribe(this, [this] { enableNoticePanel(true); });
    noticeokaybtn->onClick.subscribe(this, [this] { enableNoticePanel(false); });
    for (const auto& button : {backbtn, classicbtn, multiplayerbtn, noticebtn, noticeokaybtn})
        button->onClick.subscribe(this, &FirebaseDataHandler::playsound);
}

void FirebaseDataHandler::ShowLeaderboard(bool show) {
    if (!show) return leaderboardPanel->setActive(false);
    enableNoticePanel(false);
    // The load opens the panel itself once its answer is in, so the panel is left alone until
    // then.
    if (!isMultiplayerLoaded) return loadMultiplayerLeaderboard();
    leaderboardPanel->setActive(true);
    onclickMultiplayerbtn();
}

void FirebaseDataHandler::onclickClassicbtn() {
    showTab(true);
    if (!isClassicLoaded) loadClassicLeaderboard();
}

void FirebaseDataHandler::onclickMultiplayerbtn() {
    showTab(false);
    if (!isMultiplayerLoaded) loadMultiplayerLeaderboard();
}

void FirebaseDataHandler::showTab(bool classic) {
    classicpanel->setActive(classic);
    multiplayerpanel->setActive(!classic);
    // The open tab's own button is disabled, so only the other one can be pressed.
    classicbtn->interactable = !classic;
    multiplayerbtn->interactable = classic;
}

// A stored time of 0 means no Classic run yet, so the query asks for more than 0 to keep those
// players off the board.
void FirebaseDataHandler::loadClassicLeaderboard() {
    run(load({true, classicprefeb, *classicparent, *noclassicdata, classicprofiles, isClassicLoaded,
              &FirebaseDataHandler::Setupclassicleadeprofile},
             {.equalTo = {{"lbversion", leaderboardversion}},
              .greaterThan = {{"speedrun", 0}},
              .orderBy = "speedrun",
              .limit = MaxProfileCount}));
}

void FirebaseDataHandler::loadMultiplayerLeaderboard() {
    run(load({false, multiplayerprefeb, *multiplayerparent, *nomultiplayerdata, multiplayerprofiles,
              isMultiplayerLoaded, &FirebaseDataHandler::Setupmultiplayerleadeprofile},
             {.orderBy = "multiplayerwin", .descending = true, .limit = MaxProfileCount}));
}

// `board` and `query` are taken by value because the callers pass temporaries, which are gone once
// the coroutine has suspended; its own copies last until it ends.
Routine FirebaseDataHandler::load(Board board, DocumentQuery query) {
    EnableLoadingPanel(true, "Loading Data...");
    // Starting from a failure lets a missing database take the same path as a failed query.
    Result<std::vector<CloudDocument>> documents = RequestFailure("there is no database");
    if (db) documents = co_await db->query(databaseParent, query);

    if (!documents) {
        log::warn("leaderboard loading problem issue=>{}", documents.error);
    } else {
        for (const CloudDocument& document : *documents) {
            // Counted from the profiles kept, not the documents read, so a skipped one leaves no
            // gap: on an empty board, if the second of three can't be read, the others get ids 0
            // and 1.
            const int id = int(board.profiles.size());
            if (id >= MaxProfileCount) break;
            const auto profile = DatabaseProfile::read(document);
            if (!profile) {
                log::warn("the leaderboard skips a profile: {}", profile.error);
                continue;
            }
            const UserProfile& shown = *board.profiles.emplace_back(std::make_shared<UserProfile>(rowOf(*profile)));
            const Handle<Object> row = world().spawn(board.rowTemplate, &board.rowParent);
            (this->*board.setUpRow)(*row->get<profilePrefebScript>(), id, shown);
        }
        board.noData.setActive(board.profiles.empty());
    }
    // Set after a failure as well, so that the board isn't asked for again. The no-data notice is
    // only for a query that worked and left no rows.
    board.isLoaded = alreadyloaded = true;
    leaderboardPanel->setActive(true);
    showTab(board.isClassic);
    EnableLoadingPanel(false, "");
}

void FirebaseDataHandler::Setupclassicleadeprofile(profilePrefebScript& row, int id, const UserProfile& profile) {
    setUpRow(row, id, profile, [this, id] { OnClickClassicProfile(id); });
    row.speedruntext->text = profile.SpeedRun;
}

void FirebaseDataHandler::Setupmultiplayerleadeprofile(profilePrefebScript& row, int id, const UserProfile& profile) {
    setUpRow(row, id, profile, [this, id] { OnClickMultiplayerProfile(id); });
    // Both boards use the same score label; here it holds the number of wins, not a time.
    row.speedruntext->text = profile.MultiplayerWin;
}

void FirebaseDataHandler::setUpRow(profilePrefebScript& row, int id, const UserProfile& profile,
                                   std::function<void()> open) {
    row.btn->onClick.subscribe(this, std::move(open));
    row.btn->onClick.subscribe(this, &FirebaseDataHandler::playsound);
    row.showRank(id);
    row.nametext->text = profile.Name;
    row.setupYoutube(profile.Url);
}

void FirebaseDataHandler::openProfile(std::shared_ptr<UserProfile> profile) {
    LoadedProfile = std::move(profile);
    // The object is shared with the board, and `LoadFullProfile` may have marked this very one as
    // the player, so the mark is cleared at each opening.
    LoadedProfile->IsPlayer = false;
    leaderboardPanel->setActive(false);
    EnableLoadingPanel(false, "");
    showProfilePanel();
}

void FirebaseDataHandler::LoadFullProfile() {
    LoadedProfile->IsPlayer = true;
    showProfilePanel();
}

void FirebaseDataHandler::EnableLoadingPanel(bool enable, std::string title) {
    LoadingPanel->setActive(enable);
    LoadingText->text = std::move(title);
}

void FirebaseDataHandler::playsound() {
    if (soundmanager) soundmanager->PlayThisClip(SoundManager::Click);
}

} // namespace toehold
