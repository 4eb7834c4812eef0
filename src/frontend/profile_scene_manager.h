#pragma once

#include "frontend/error_line.h"
#include "scene/behaviour.h"

namespace toehold {

class Button;
class CustomAbilityes;
class FirebaseDataHandler;
class Label;
class SoundManager;
class TextInput;

/// The profile panel: the player's own, whose name and link can be edited, or one picked from a leaderboard.
class ProfileSceneManager final : public Behaviour {
public:
    enum class panels { None, home, menu, username, channel };

    struct profileeditclass {
        Handle<Object> panel;
        Handle<Button> savebtn;
        Handle<TextInput> inputtext;

        void describe(Fields& f);
    };

    Handle<Label> nameText, wincountText, multiplayerwinText, speedrunText, achievementText;
    Handle<Button> youtubeBtn, backBtn;
    Handle<CustomAbilityes> player;
    panels currentpanel = panels::None;
    Handle<Object> MainPanel, popupgameobjectPanel, MainMenupanel;
    Handle<Button> maminmenubackbtn, editProfileBtn, editusernamebtn, edityoutubebtn;
    profileeditclass usernamePanel, YoutubePanel;
    Handle<Label> errortext;

    void describe(Fields& f) override;

    void EnablePanel(bool enable);
    void Changepanel(panels panel);
    void onepanelback();
    void onclickSaveUsername();
    void onclickSaveYoutube();
    /// Opens the link of the profile that is shown.
    void onclickYoutubeChannel();
    void ErrorText(std::string message);

private:
    void onStart() override;
    void onFrame() override;

    void SetupLocalUserProfile();
    void showProfile();

    Handle<FirebaseDataHandler> database;
    Handle<SoundManager> soundmanager;
    ErrorLine errorLine_;
};

} // namespace toehold
