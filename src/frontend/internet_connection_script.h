#pragma once

#include "scene/behaviour.h"
#include "tween/tween.h"

namespace toehold {

/// Stops the game behind a notice for as long as the services cannot be reached.
class InternetConnectionScript final : public Behaviour {
public:
    bool RequireInternet = true;
    Handle<Object> NotInternetPanel;
    Handle<Object> popuppanel;
    std::string url = "/health";  ///< a path on the services, or a whole address
    int NormalCheckDelay = 8;     ///< real seconds between probes
    int NoInternetCheckDelay = 3; ///< the same while offline

    int checkafterdelay = 0;
    bool IsGamePauseByMe = false;
    bool ispanelon = false;

    void EnableNoInternetPanel(bool enable);

    void describe(Fields& f) override;

private:
    void onStart() override;
    Routine CheckinternetInLoop();
    Routine CheckConnection();
    void popPanel(float fromScale, float toScale, Ease ease);

    Tween t;
    float foundTimeScale_ = 1;
};

} // namespace toehold
