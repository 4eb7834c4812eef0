#include "frontend/inapp_update_checker.h"

#include "data/data.h"
#include "online/online.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/slider.h"

namespace toehold {

TOEHOLD_COMPONENT(InappUpdateChecker);

std::string downloadProgressText(float share) { return fmt::format("{0} / {1}", int(share * 100), 100); }

void InappUpdateChecker::describe(Fields& f) {
    f("UpdateUICanvas", UpdateUICanvas)("AvailablePanel", AvailablePanel)("DownloadBtn", DownloadBtn);
    f("DownloadingPanel", DownloadingPanel)("DownloadProgressSlider", DownloadProgressSlider);
    f("progresstext", progresstext)("RefusedPanel", RefusedPanel)("PlayOnBtn", PlayOnBtn);
}

void InappUpdateChecker::onStart() {
    if (DATA::Instance()->IgnoreInappUpdate) {
        after(1, &InappUpdateChecker::calltestingfuction);
        return;
    }
    UpdateUICanvas->setActive(false);
    appUpdateManager = &online().updates();
    run(CheckForUpdate());
}

void InappUpdateChecker::calltestingfuction() {
    if (OnUpdateCheckComplete) OnUpdateCheckComplete();
}

Routine InappUpdateChecker::CheckForUpdate() {
    const auto request = appUpdateManager->check();
    co_await nextFrame(); // an answer that comes at once would come before the start-up has asked to hear it
    const auto info = co_await request;
    if (info) {
        Info = *info;
        DownloadBtn->onClick.unsubscribe(this);
    }

    const bool offered = info && Info;
    UpdateUICanvas->setActive(offered); // it may still be showing a download that failed
    if (offered) {
        DownloadBtn->onClick.subscribe(this, &InappUpdateChecker::OnClickDownload);
        AvailablePanel->setActive(true);
        DownloadingPanel->setActive(false);
        co_return;
    }
    if (info) log::info("no update found");
    else log::warn("the update check failed: {}", info.error);
    if (OnUpdateCheckComplete) OnUpdateCheckComplete();
}

Routine InappUpdateChecker::StartUpdate(Release info) {
    const Updates::Download download = appUpdateManager->download(info);
    showProgress(0);
    DownloadingPanel->setActive(true);
    AvailablePanel->setActive(false);
    while (!download.isDone()) {
        showProgress(download.progress());
        co_await nextFrame();
    }
    // Only an archive that has come whole can tell whether the release is at fault.
    if (!download.request.result()) {
        log::error("the download failed: {}", download.request.result().error);
        run(CheckForUpdate());
        co_return;
    }
    run(CompleteFlexibleUpdate());
}

Routine InappUpdateChecker::CompleteFlexibleUpdate() {
    const auto completed = co_await appUpdateManager->complete();
    if (completed) co_return; // the game restarts
    log::error("the update was not installed: {}", completed.error);
    log::error("flexible update error");
    if (!appUpdateManager->isRefused(Info.value())) {
        run(CheckForUpdate());
        co_return;
    }

    // The release itself is at fault and is offered no more: the player hears so once, and plays on.
    UpdateUICanvas->setActive(false);
    RefusedPanel->setActive(true);
    PlayOnBtn->onClick.subscribe(this, &InappUpdateChecker::OnClickPlayOn);
}

void InappUpdateChecker::OnClickPlayOn() {
    PlayOnBtn->onClick.unsubscribe(this);
    RefusedPanel->setActive(false);
    run(CheckForUpdate());
}

void InappUpdateChecker::showProgress(float share) {
    DownloadProgressSlider->setValue(share);
    progresstext->text = downloadProgressText(share);
}

} // namespace toehold
