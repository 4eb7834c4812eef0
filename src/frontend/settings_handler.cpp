/*
 * Links the settings panel of HomeManager to the values in PDATA, and sets the frame rate of a
 * scene that has a SetFps. At start the controls are subscribed first and then filled from PDATA.
 * From then on each slider handler writes its own value back, and those for sound and frame rate
 * also put it into effect.
 */
#include "frontend/settings_handler.h"

#include "audio/audio_listener.h"
#include "data/pdata.h"
#include "frontend/home_manager.h"
#include "ui/button.h"
#include "ui/slider.h"

namespace toehold {

TOEHOLD_COMPONENT(SettingsHandler);
TOEHOLD_COMPONENT(SetFps);

void SettingsHandler::onStart() {
    gamemanager = HomeManager::ins;
    const HomeManager::_settingpanel& panel = gamemanager->settingpanel;
    panel.audioSlider->onValueChanged.subscribe(this, &SettingsHandler::onAudioSlider);
    panel.sensitivitySlider->onValueChanged.subscribe(this, &SettingsHandler::onSensitivitySlider);
    panel.drawDistanceSlider->onValueChanged.subscribe(this, &SettingsHandler::onDrawDistanceSlider);
    panel.fpsSlider->onValueChanged.subscribe(this, &SettingsHandler::onFpsSlider);
    panel.ResetBtn->onClick.subscribe(this, &SettingsHandler::LoadDefaultSettings);
    panel.GyroBtn->onClick.subscribe(this, &SettingsHandler::OnClickGyro);
    // Needs gamemanager, so it cannot come before the first line.
    LoadSavedSettings();
}

void SettingsHandler::LoadSavedSettings() {
    const HomeManager::_settingpanel& panel = gamemanager->settingpanel;
    panel.audioSlider->setValue(PDATA::Audio);
    panel.sensitivitySlider->setValue(PDATA::Sensitivity);
    panel.drawDistanceSlider->setValue(PDATA::DrawDistance);
    panel.fpsSlider->setValue(PDATA::Fps);
    showGyro();
    // Volume and frame rate are set here outright, so they hold from the start whether or not a
    // slider reports a change.
    AudioListener::volume = PDATA::Audio;
    world().clock().frameRateLimit = PDATA::frameRate();
}

// Only UseGyro is written to PDATA here; storing the four slider values is left to the
// onValueChanged handlers.
void SettingsHandler::LoadDefaultSettings() {
    const HomeManager::_settingpanel& panel = gamemanager->settingpanel;
    panel.audioSlider->setValue(1);
    panel.sensitivitySlider->setValue(0.15f);
    panel.drawDistanceSlider->setValue(900);
    panel.fpsSlider->setValue(1);
    PDATA::UseGyro = false;
    showGyro();
}

void SettingsHandler::OnClickGyro() {
    PDATA::UseGyro = !PDATA::UseGyro;
    showGyro();
}

void SettingsHandler::showGyro() {
    // The order of the button's children matters: the first shows while the gyro is on, the second
    // while it is off. With fewer than two, at() throws.
    const std::vector<Object*>& icons = gamemanager->settingpanel.GyroBtn->object().children();
    icons.at(0)->setActive(PDATA::UseGyro);
    icons.at(1)->setActive(!PDATA::UseGyro);
}

void SettingsHandler::onAudioSlider(float amount) {
    PDATA::Audio = amount;
    AudioListener::volume = amount;
}

void SettingsHandler::onSensitivitySlider(float amount) { PDATA::Sensitivity = amount; }

void SettingsHandler::onDrawDistanceSlider(float amount) { PDATA::DrawDistance = amount; }

void SettingsHandler::onFpsSlider(float amount) {
    PDATA::Fps = amount;
    // Asked for after Fps is stored, so that the limit follows the new value.
    world().clock().frameRateLimit = PDATA::frameRate();
}

void SetFps::describe(Fields& f) {
    // Goes through an int so that a scene can give the plain number: 90 becomes FPS_90, while 45
    // fails.
    int rate = static_cast<int>(fps);
    f("fps", rate);
    if (std::ranges::count(std::array{30, 40, 50, 60, 90, 1000}, rate) == 0)
        f.source().fail("fps is not one of 30, 40, 50, 60, 90, 1000");
    fps = FPS(rate);
}

} // namespace toehold
