/*
 * Gives course tests a playable course to start from. openCourse() loads the hub, a player and a
 * floor plus optional extra objects, then sets `hub`, `rules` and `player`, which mean nothing
 * before that call.
 */
#pragma once

#include "data/pdata.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "support/world_test.h"
#include "ui/button.h"
#include "ui/label.h"

namespace toehold {

/// The real hub, panels and player on a bare floor at the height of 1, with an empty profile.
class CourseTest : public WorldTest {
protected:
    CourseTest() {
        // The profile is cleared here and not in openCourse(), so a test can open a second course
        // and still find what the first one saved.
        store().clear();
        world().spawn(Template::named("services/sound"));
    }

    void openCourse(const std::string& mode, const std::string& more = "") {
        open(fmt::format(R"({{"template": "course_hub", "with": {{"mode": "{}"}}}},
                            {{"template": "player", "position": [0, 1, 0]}},
                            {{"components": {{"BoxCollider": {{"size": [100, 2, 100]}}}}}} {})",
                         mode, more.empty() ? "" : "," + more));
        // Reopening replaces these handles, so copies taken earlier refer to the previous course.
        hub = GameManager::ins;
        rules = hub->player;
        player = &rules->object();
        step();
    }

    static std::string text(std::string_view path) { return world().find(path)->getInChildren<Label>()->text; }
    static bool isShown(std::string_view path) { return world().find(path)->isActive(); }

    Handle<GameManager> hub;
    Handle<CustomAbilityes> rules;
    Handle<Object> player;
};

} // namespace toehold
