/*
 * Links the local profile and the online settings with the cloud's documents. Initialisation signs
 * in, retrying until there is a user id, and only then sets `db`, so a null `db` means that the
 * cloud can't be used yet. A lookup either restores the player's cloud profile or has the local
 * one uploaded. Uploads are merely marked as due when asked for, and go out when `frameEnded` is
 * raised. One instance does all this and survives scene changes.
 */
#include "data/firebase_data_handler.h"

#include "data/database_profile.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "online/device_identifier.h"
#include "online/online.h"
#include "ui/button.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(FirebaseDataHandler);

namespace {

constexpr float reconnectInterval = 1; ///< real seconds
constexpr const char* noDatabase = "there is no database";

// Gives an already failed answer, so that callers without a database can go through the same
// reporting as a real request.
Answer<Done> notSent() { return Result<Done>(RequestFailure(noDatabase)); }

/// Empty when the document does not exist.
template <class Record> Answer<std::optional<Record>> fetch(DocumentStore* db, std::string collection, std::string id) {
    // Callers tell three outcomes apart: a failed answer, an empty optional when there is no such
    // document, and the record itself.
    if (!db) throw RequestFailure(noDatabase);
    const auto document = co_await db->read(collection, id);
    co_return *document ? std::optional(*Record::read(**document)) : std::nullopt;
}

} // namespace

void FirebaseDataHandler::describe(Fields& f) {
    f("leaderboardversion", leaderboardversion)("MaxProfileCount", MaxProfileCount);
    f("classicprefeb", classicprefeb)("classicparent", classicparent)("noclassicdata", noclassicdata);
    f("multiplayerprefeb", multiplayerprefeb)("multiplayerparent", multiplayerparent);
    f("nomultiplayerdata", nomultiplayerdata);
    f("leaderboardPanel", leaderboardPanel)("classicpanel", classicpanel)("multiplayerpanel", multiplayerpanel);
    f("classicbtn", classicbtn)("multiplayerbtn", multiplayerbtn)("backbtn", backbtn);
    f("LoadingPanel", LoadingPanel)("LoadingText", LoadingText);
    f("NoticePanel", NoticePanel)("noticebtn", noticebtn)("noticeokaybtn", noticeokaybtn);
}

void FirebaseDataHandler::onWake() {
    // The first instance wins; a later one, as when its scene is loaded again, destroys its own
    // object.
    if (instance) object().destroy();
    else instance = this;
    object().surviveSceneChanges();
}

void FirebaseDataHandler::onStart() {
    // Keeps a duplicate from subscribing and signing in a second time, should it get as far as
    // starting.
    if (instance != this) return;
    googleid = PDATA::GooglePlayId;
    soundmanager = SoundManager::instance;
    deviceID = deviceIdentifier();
    setUpLeaderboard();
    online().frameEnded.subscribe(this, &FirebaseDataHandler::UpdateDatabaseValue);
    setupDatabase();
}

Routine FirebaseDataHandler::initialise() {
    if (!online().hasServices()) {
        log::warn("the cloud is unavailable: no services are set");
        co_return;
    }
    // The settings are read only once, so that waits until the services are there, however late.
    Account& account = online().account();
    // An attempt that ends at 12.0 without a user id is followed by another at 13.0. The wait ends
    // early if an id turns up by some other route.
    while (account.userId().empty()) {
        co_await account.signIn();
        const double nextTry = world().clock().realTime + reconnectInterval;
        co_await until([&] { return !account.userId().empty() || world().clock().realTime >= nextTry; });
    }
    log::info("the cloud is available");
    log::info("Loading default instances");
    db = &online().documents();
    log::info("Loaded default instances");
    co_await readGameSettings();
}

Routine FirebaseDataHandler::readGameSettings() {
    // Lowered before the request and raised only after a good read, so a failed or missing
    // document leaves it false and the maintenance flag as it was.
    IsGameSettingLoaded = false;
    const auto settings = co_await fetch<OnlineGameSettings>(db, gamesettingdatabase, gamesettingdatabasedocument);
    if (!settings) {
        log::error("the online settings cannot be read: {}", settings.error);
    } else if (!*settings) {
        log::error("online game setting load PROBLEMMM.,...");
    } else {
        _isserverinmaintnace = (*settings)->Maintenance;
        IsGameSettingLoaded = true;
    }
}

Routine FirebaseDataHandler::pushGameSettings(bool maintenance) {
    log::info("futioncvcalleldddd");
    const CloudDocument document = OnlineGameSettings{maintenance}.toDocument();
    log::info("futioncvcalleldddd");
    return reportWrite(db ? db->write(gamesettingdatabase, gamesettingdatabasedocument, document) : notSent(),
                       "online database setting");
}

void FirebaseDataHandler::CheckUserExist(std::string id, std::function<void(bool)> callback,
                                         std::function<void()> onFailure) {
    run(lookUp(std::move(id), std::move(callback), std::move(onFailure)));
}

Routine FirebaseDataHandler::lookUp(std::string id, std::function<void(bool)> callback,
                                    std::function<void()> onFailure) {
    if (!db) co_await nextFrame(); // the sign-in that brought us here also ends the initialisation, within a frame
    const auto profile = co_await fetch<DatabaseProfile>(db, databaseParent, id);
    if (!profile) {
        log::error("the profile lookup failed: {}", profile.error);
        onFailure();
        co_return;
    }

    // A stored id lets every later start upload without looking, so it is stored only together with the outcome.
    googleid = id;
    // `PDATA` is set as well as `googleid` because the next start takes its id from there.
    PDATA::GooglePlayId = id;
    if (*profile) {
        (*profile)->restore();
    } else {
        // The mark is erased before the deletion is asked for, so the document under the device's
        // id is deleted once and not at each new sign-in.
        if (store().has("FIRSTTIME")) {
            store().erase("FIRSTTIME");
            DeleteDocument(deviceID);
        }
        UpdateDatabase();
    }
    // True means that a cloud profile has replaced the local one; false means that there was none
    // and the local one is the player's profile.
    callback(profile->has_value());
}

// Returns nothing when an upload may go ahead. An empty user id is no obstacle, because the upload
// then stays due until the sign-in has brought `db`.
std::optional<std::string> FirebaseDataHandler::whyNotUploaded() const {
    if (googleid.empty()) return "nobody is signed in";
    if (!online().hasServices()) return noDatabase;
    // The services let a player write their own document alone, as the testing sign-in finds.
    const std::string& user = online().account().userId();
    if (!user.empty() && user != googleid)
        return fmt::format("it is kept under \"{}\", which is not this player's, so the services refuse it", googleid);
    return std::nullopt;
}

bool FirebaseDataHandler::UpdateDatabase() {
    const auto reason = whyNotUploaded();
    if (reason) log::warn("the profile is not uploaded: {}", *reason);
    // Several calls within a frame only set the same flag, so three changes to the profile lead to
    // one write with the values at the frame's end.
    uploadDue_ = !reason;
    return uploadDue_;
}

void FirebaseDataHandler::UpdateDatabaseValue() {
    if (!uploadDue_ || !db) return; // until the services are reached, which the sign-in brings
    // Lowered before the check below, so that a refused upload is warned about once and not in
    // every frame.
    uploadDue_ = false;
    // Asked again because the account may have been settled since the upload was marked, while it
    // waited for `db`.
    if (const auto reason = whyNotUploaded()) return log::warn("the profile is not uploaded: {}", *reason);
    // The document is a copy of the values at this moment; changes made while the write is under
    // way need another `UpdateDatabase`.
    const CloudDocument document = DatabaseProfile::ofThisPlayer(leaderboardversion).toDocument();
    run(reportWrite(db->write(databaseParent, googleid, document), "database"));
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when references to the caller's locals would dangle.
Routine FirebaseDataHandler::reportWrite(Answer<Done> write, std::string subject) {
    const auto written = co_await write;
    if (written) log::info("{} update succesfully :)", subject);
    else log::warn("{} update fail{}", subject, written.error);
}

void FirebaseDataHandler::DeleteDocument(std::string id, std::function<void()> callback) {
    UpdateDatabaseValue(); // an upload that was asked for first must not bring the document back
    run(deleteDocument(std::move(id), std::move(callback)));
}

Routine FirebaseDataHandler::deleteDocument(std::string id, std::function<void()> callback) {
    const Answer<Done> deletion = db ? db->remove(databaseParent, id) : notSent();
    const auto deleted = co_await deletion;
    // Runs after a failed deletion too, and isn't told which it was; the outcome is only logged.
    if (callback) callback();
    if (deleted) log::info("deleted the document {}", id);
    else log::error("Error deleting document: {}", deleted.error);
}

} // namespace toehold
