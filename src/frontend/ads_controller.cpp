/*
 * Keeps one controller across scenes, starts the advertising service through it and records in
 * `adstate` what the two events report. The first object to wake takes `instance`, and only that
 * one subscribes and starts the service in onStart. Messages can raise the touch blocker or open
 * the inspector.
 */
#include "frontend/ads_controller.h"

#include "online/online.h"

namespace toehold {

TOEHOLD_COMPONENT(AdsController);

void AdsController::listen(Messages& m) {
    m.on("EnableTouchBlocker", this, &AdsController::EnableTouchBlocker);
    m.on("OpenAdInspector", this, &AdsController::OpenAdInspector);
}

void AdsController::onWake() {
    // A second controller destroys its whole object and leaves `instance` pointing at the first.
    if (instance) object().destroy();
    else instance = this;
    object().surviveSceneChanges();
}

void AdsController::onStart() {
    if (instance != this) return; // a copy that is being destroyed must not start the service a second time
    adstate = AdState::None;
    EnableTouchBlocker(false);
    OnAdStart.subscribe(this, &AdsController::FunctionOnAdStart);
    OnAdStop.subscribe(this, &AdsController::FunctionOnAdStop);
    // The flag is static and is set at the end of a successful initialise(), so after a failed
    // start it stays false and a later controller may try again.
    if (!_isInitialized) run(initialise());
}

void AdsController::EnableTouchBlocker(bool enable) {
    fullscreenblocker->setActive(enable);
    // Without the timer, a raised blocker would stay until OnAdStop fires or a message lowers it.
    if (enable) after(7, &AdsController::_autodisable);
}

void AdsController::FunctionOnAdStop() {
    adstate = AdState::None;
    EnableTouchBlocker(false);
}

Routine AdsController::initialise() {
    Advertising& advertising = online().advertising();
    advertising.configuration.pauseGameDuringAds = true;
    advertising.configuration.testDevices = {Advertising::simulator, online().settings().adTestDevice};
    log::info("advertising is starting");
    const auto adapters = co_await advertising.initialize();
    if (!adapters) {
        log::error("advertising failed to start: {}", adapters.error);
        co_return;
    }
    for (const Advertising::Adapter& adapter : *adapters) log::info("Adapter {0} is {1}", adapter.name, adapter.state);
    log::info("advertising has started");
    _isInitialized = true;
}

Routine AdsController::openInspector() {
    log::info("Opening ad Inspector.");
    const auto opened = co_await online().advertising().openInspector();
    if (opened) log::info("Ad Inspector opened successfully.");
    else log::warn("Ad Inspector failed to open with error: {}", opened.error);
}

} // namespace toehold
