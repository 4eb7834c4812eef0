#pragma once

#include "scene/behaviour.h"
#include "signing/release.h"

namespace toehold {

class Button;
class Label;
class Slider;
class Updates;

/// As in "37 / 100": the per cent is cut, not rounded, so that 100 comes only with the whole download.
std::string downloadProgressText(float share);

/// Offers a newer version of the game when there is one. The start-up waits until it has found that there is not.
class InappUpdateChecker final : public Behaviour {
public:
    static inline Handle<InappUpdateChecker> ins;

    Handle<Object> UpdateUICanvas;
    Handle<Object> AvailablePanel;
    Handle<Button> DownloadBtn;
    Handle<Object> DownloadingPanel;
    Handle<Slider> DownloadProgressSlider;
    Handle<Label> progresstext;
    Handle<Object> RefusedPanel; ///< says that the download failed its checks, and the game goes on as it is
    Handle<Button> PlayOnBtn;

    std::function<void()> OnUpdateCheckComplete; ///< the check is over, and no update is on offer
    Updates* appUpdateManager = nullptr;
    std::optional<Release> Info;

    void calltestingfuction();
    void OnClickDownload() { run(StartUpdate(Info.value())); }
    void OnClickPlayOn();

    void describe(Fields& f) override;

private:
    void onWake() override { ins = this; }
    void onStart() override;

    Routine CheckForUpdate();
    Routine StartUpdate(Release info);
    Routine CompleteFlexibleUpdate();
    void showProgress(float share);
};

} // namespace toehold
