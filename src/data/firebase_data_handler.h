#pragma once

#include "online/answer.h"
#include "scene/behaviour.h"

namespace toehold {

class Button;
class DocumentStore;
class Label;
class profilePrefebScript;
class SoundManager;
struct DocumentQuery;

/// Mirrors the profile to the cloud, reads the maintenance flag, and owns the leaderboards with their panel.
/// It outlives scene changes.
class FirebaseDataHandler final : public Behaviour {
public:
    /// One row of a board, and what the profile panel shows.
    struct UserProfile {
        std::string Name;
        std::string Url;
        int Character = 0;
        std::string Win;
        std::string MultiplayerWin;
        std::string SpeedRun;
        int Achievement = 0;
        bool IsPlayer = false; ///< show the local profile in place of all this
    };

    static inline Handle<FirebaseDataHandler> instance;

    // The cloud profile

    DocumentStore* db = nullptr; ///< null until the services have been reached
    std::string deviceID;
    std::string googleid; ///< the id of this player's document
    std::string databaseParent = "users2";
    std::string gamesettingdatabase = "GameSettings";
    std::string gamesettingdatabasedocument = "setting";
    int leaderboardversion = 0; ///< raising it starts the speed-run board afresh
    bool _isserverinmaintnace = false;
    bool IsGameSettingLoaded = false;

    /// Copies the cloud profile of `id` into the local store and calls back true, or, when there is none, uploads the
    /// local one and calls back false. When it cannot tell, nothing changes and only `onFailure` is called.
    void CheckUserExist(std::string id, std::function<void(bool)> callback, std::function<void()> onFailure);

    /// Uploads the whole profile as it stands at the end of this frame, or once the services have been reached.
    /// False when there is nowhere to send it, or the services would refuse it.
    bool UpdateDatabase();
    void DefaultDataSave() { UpdateDatabase(); }
    void DefaultdataSaveDelay(int delay) { after(float(delay), &FirebaseDataHandler::DefaultDataSave); }
    void SaveUsername() { UpdateDatabase(); }
    // These values travel with the next upload.
    void SaveYoutubeLink() {}
    void SaveCharacter() {}
    void SaveWin() {}
    void SaveSpeedrun() {}
    void SaveAchievementCount() {}

    /// Calls back whether or not it worked.
    void DeleteDocument(std::string id, std::function<void()> callback = {});
    void setupDatabase() { run(initialise()); }
    /// The services refuse this to anyone but their operator.
    void PushGameSettings(bool maintenance) { run(pushGameSettings(maintenance)); }

    // The leaderboards

    int MaxProfileCount = 50; ///< rows on each board
    Template classicprefeb, multiplayerprefeb;
    Handle<Object> classicparent, multiplayerparent;
    Handle<Object> noclassicdata, nomultiplayerdata;
    Handle<Object> leaderboardPanel, classicpanel, multiplayerpanel;
    Handle<Button> classicbtn, multiplayerbtn, backbtn;
    Handle<Object> LoadingPanel;
    Handle<Label> LoadingText;
    Handle<Object> NoticePanel;
    Handle<Button> noticebtn, noticeokaybtn;

    std::vector<std::shared_ptr<UserProfile>> classicprofiles, multiplayerprofiles;
    std::shared_ptr<UserProfile> LoadedProfile = std::make_shared<UserProfile>();
    bool isClassicLoaded = false, isMultiplayerLoaded = false; ///< each board is asked for once in a run
    bool alreadyloaded = false;                                ///< either board has been
    Handle<SoundManager> soundmanager;

    void ShowLeaderboard(bool show);
    void onclickClassicbtn();
    void onclickMultiplayerbtn();
    void loadClassicLeaderboard();
    void loadMultiplayerLeaderboard();
    void OnClickClassicProfile(int id) { openProfile(classicprofiles.at(size_t(id))); }
    void OnClickMultiplayerProfile(int id) { openProfile(multiplayerprofiles.at(size_t(id))); }
    /// Opens the profile panel on the local player.
    void LoadFullProfile();
    void EnableLoadingPanel(bool enable, std::string title);
    void enableNoticePanel(bool enable) { NoticePanel->setActive(enable); }
    void playsound();

    void describe(Fields& f) override;

private:
    struct Board;

    void onWake() override;
    void onStart() override;

    Routine initialise();
    Routine readGameSettings();
    Routine pushGameSettings(bool maintenance);
    Routine lookUp(std::string id, std::function<void(bool)> callback, std::function<void()> onFailure);
    std::optional<std::string> whyNotUploaded() const;
    void UpdateDatabaseValue();
    Routine reportWrite(Answer<Done> write, std::string subject);
    Routine deleteDocument(std::string id, std::function<void()> callback);

    void setUpLeaderboard();
    Routine load(Board board, DocumentQuery query);
    void showTab(bool classic);
    void Setupclassicleadeprofile(profilePrefebScript& row, int id, const UserProfile& profile);
    void Setupmultiplayerleadeprofile(profilePrefebScript& row, int id, const UserProfile& profile);
    void setUpRow(profilePrefebScript& row, int id, const UserProfile& profile, std::function<void()> open);
    void openProfile(std::shared_ptr<UserProfile> profile);

    bool uploadDue_ = false;
};

} // namespace toehold
