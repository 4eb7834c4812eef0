#pragma once

#include "frontend/error_line.h"
#include "scene/behaviour.h"

namespace toehold {

class Button;
class Slider;
class TextInput;
class VideoPlayer;

/// Leads from the sign-in to the home scene: straight there for a returning player, and by way of the name entry and
/// the intro video for a new one.
class StartingScript final : public Behaviour {
public:
    Handle<Object> cutscene;  ///< holds the video player, which prepares while the name is typed
    Handle<Object> cutscene2; ///< what is seen and heard while it plays
    Handle<Button> skipBtn;
    Handle<Object> loadingObj; ///< shown when the name is saved before the video is ready

    Handle<Object> FirstTimepanel;
    Handle<TextInput> nameinputfield;
    Handle<Button> saveBTN;
    Handle<Label> errortext;

    Handle<Object> LoadingPanel;
    Handle<Slider> loadingslider;
    Handle<Label> loadingtext;

    Handle<Object> lookupNotice;   ///< shown while the cloud profile cannot be read
    float lookupRetryDelay = 3;    ///< real seconds
    int lookupTries = 3;           ///< before the player is offered to go on without it
    Handle<Object> localPlayOffer; ///< which leaves the cloud profile as it is, to be read at the next start
    Handle<Button> retryBtn, playHereBtn;

    Handle<VideoPlayer> vplayer;
    bool onupdatecheckcomplete = false;

    void OnGooglePlayLogin(const std::string& id) { run(StartNextProcess(id)); }
    void OnClickSave();
    void LoadGame();

    void describe(Fields& f) override;

private:
    void onStart() override;

    Routine StartNextProcess(std::string id);
    Routine retryLookup(std::string id);
    void answerLocalPlayOffer(bool playHere);
    void welcomeBack();
    void askForName();
    void Vplayer_prepareCompleted(VideoPlayer& player);
    void OnVideoEnd(VideoPlayer& vp);
    Routine LoadGameAsync();

    ErrorLine errorLine_;
    int failedLookups_ = 0;
    std::string lookupId_; ///< of the lookup that the offer is about
    bool loading_ = false;
};

} // namespace toehold
