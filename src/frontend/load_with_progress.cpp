/*
 * Polls the load once a frame and redraws the bar and the text until it is done.
 */
#include "frontend/load_with_progress.h"

#include "scene/scenes.h"
#include "ui/label.h"
#include "ui/slider.h"

#include <fmt/core.h>

namespace toehold {

Routine loadWithProgress(std::string scene, Handle<Slider> bar, Handle<Label> percentage) {
    const auto load = scenes().loadInBackground(scene);
    while (!load->done) {
        // Progress equal to SceneLoad::built already counts as 100%, and the clamp holds anything
        // beyond it there.
        const float share = std::clamp(load->progress / SceneLoad::built, 0.f, 1.f);
        bar->setValue(share);
        percentage->text = fmt::format("{:.0f}%", share * 100);
        co_await nextFrame();
    }
}

} // namespace toehold
