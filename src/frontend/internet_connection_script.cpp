/*
 * Probes the services at intervals and, while they do not answer, shows a notice and stops the
 * world's clock. Each answer goes to EnableNoInternetPanel, which also sets the delay before the
 * next probe.
 */
#include "frontend/internet_connection_script.h"

#include "online/online.h"

namespace toehold {

TOEHOLD_COMPONENT(InternetConnectionScript);

void InternetConnectionScript::describe(Fields& f) {
    f("RequireInternet", RequireInternet)("NotInternetPanel", NotInternetPanel)("popuppanel", popuppanel)("url", url);
    f("NormalCheckDelay", NormalCheckDelay)("NoInternetCheckDelay", NoInternetCheckDelay);
}

void InternetConnectionScript::onStart() {
    if (RequireInternet && online().hasServices()) run(CheckinternetInLoop());
    // Set in time although the loop has been started, since the loop waits before it first reads
    // this.
    checkafterdelay = NormalCheckDelay;
    NotInternetPanel->setActive(false);
}

Routine InternetConnectionScript::CheckinternetInLoop() {
    co_await seconds(4);
    while (true) {
        run(CheckConnection());
        // Real time, because the notice sets the time scale to 0 and a scaled wait would not end.
        co_await realSeconds(float(checkafterdelay));
    }
}

Routine InternetConnectionScript::CheckConnection() {
    const auto response = co_await online().get(url);
    EnableNoInternetPanel(!response);
}

void InternetConnectionScript::EnableNoInternetPanel(bool enable) {
    if (enable != ispanelon) {
        ispanelon = enable;
        if (enable) popPanel(0.7f, 1, Ease::OutBack);
        else popPanel(1, 0, Ease::InBack);
        NotInternetPanel->setActive(enable);
    }
    checkafterdelay = enable ? NoInternetCheckDelay : NormalCheckDelay;

    // A game that was paused when the connection went stays paused when it returns.
    float& timeScale = world().clock().timeScale;
    // Repeated failures must not store the notice's own 0: a game at 1 is stopped, stays stopped
    // through further failures, and returns to 1.
    if (!IsGamePauseByMe || timeScale != 0) foundTimeScale_ = timeScale;
    timeScale = enable ? 0 : foundTimeScale_;
    IsGamePauseByMe = enable;
}

void InternetConnectionScript::popPanel(float fromScale, float toScale, Ease ease) {
    t.kill();
    popuppanel->setLocalScale(Vec3(fromScale));
    t = tweenScale(*this, *popuppanel, Vec3(toScale), 0.4f).ease(ease).unscaled();
}

} // namespace toehold
