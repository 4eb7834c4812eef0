#pragma once

#include "scene/behaviour.h"

namespace toehold {

/// Starts the advertising layer and outlives scene changes. The game shows no advertisements.
class AdsController final : public Behaviour {
public:
    enum class AdState { None, Adcoming };

    static inline Handle<AdsController> instance;
    static inline bool _isInitialized = false;

    Event<> OnAdStart, OnAdStop;
    Handle<Object> fullscreenblocker; ///< swallows touches
    AdState adstate = AdState::None;

    /// The blocker switches itself off after seven seconds.
    void EnableTouchBlocker(bool enable);
    void LoadRewarded() {}
    void LoadInterstitial() {}
    void OpenAdInspector() { run(openInspector()); }

    void describe(Fields& f) override { f("fullscreenblocker", fullscreenblocker); }
    void listen(Messages& m) override;

private:
    void onWake() override;
    void onStart() override;

    void _autodisable() { EnableTouchBlocker(false); }
    void FunctionOnAdStart() { adstate = AdState::Adcoming; }
    void FunctionOnAdStop();
    Routine initialise();
    Routine openInspector();
};

} // namespace toehold
