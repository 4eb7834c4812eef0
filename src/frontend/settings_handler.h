#pragma once

#include "scene/behaviour.h"

namespace toehold {

class HomeManager;

/// Works the home scene's settings panel. Every change is stored at once.
class SettingsHandler final : public Behaviour {
public:
    void LoadSavedSettings();
    void LoadDefaultSettings();

    void OnClickGyro();
    void onAudioSlider(float amount);
    void onSensitivitySlider(float amount);
    void onDrawDistanceSlider(float amount);
    void onFpsSlider(float amount);

private:
    void onStart() override;
    void showGyro();

    Handle<HomeManager> gamemanager;
};

/// Fixes the frame rate of its scene.
class SetFps final : public Behaviour {
public:
    enum class FPS { FPS_30 = 30, FPS_40 = 40, FPS_50 = 50, FPS_60 = 60, FPS_90 = 90, FPS_MAX = 1000 };

    FPS fps = FPS::FPS_60; ///< a scene gives the number

    void describe(Fields& f) override;

private:
    void onStart() override { world().clock().frameRateLimit = static_cast<int>(fps); }
};

} // namespace toehold
