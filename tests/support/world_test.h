#pragma once

#include "core/document.h"
#include "core/files.h"
#include "scene/behaviour.h"
#include "scene/scenes.h"

#include <gmock/gmock.h>

namespace toehold {

/// A test with a world of its own. It fails when a component throws.
class WorldTest : public ::testing::Test {
protected:
    int fps = 60;
    int expectedFaults = 0;

    void TearDown() override { EXPECT_EQ(world().faultCount(), expectedFaults); }

    /// Opens a scene from the text of its objects, without the brackets around them.
    static void open(const std::string& objects) {
        scenes().open(Document::parse("{\"objects\": [" + objects + "]}", "test scene"), "Test");
    }
    static Handle<Object> spawn(std::string_view object) { return world().spawn(Template::parse(object)); }

    /// Puts a file among the assets, for this test alone: "templates/crate.json".
    void addAsset(const std::string& file, std::string_view text) const { writeFile(assets_.path() / file, text); }

    void step(int frames = 1) const {
        for (int i = 0; i < frames; ++i) world().step(1.0f / static_cast<float>(fps));
    }
    void runFor(float seconds) const { step(static_cast<int>(std::lround(seconds * static_cast<float>(fps)))); }

    /// Steps until the condition holds, for at most so many seconds of frames. Returns whether it does.
    [[nodiscard]] bool runUntil(const std::function<bool()>& condition, float seconds = 10) const {
        for (auto left = std::lround(seconds * static_cast<float>(fps)); left > 0 && !condition(); --left) step();
        return condition();
    }

private:
    TemporaryFolder assets_;
    AssetOverlay overlay_{assets_.path()};
    World world_;
};

MATCHER_P2(IsNear, expected, tolerance, "") { return glm::distance(arg, expected) <= tolerance; }

} // namespace toehold

namespace glm {
inline void PrintTo(const vec2& v, std::ostream* out) { *out << fmt::format("({}, {})", v.x, v.y); }
inline void PrintTo(const vec3& v, std::ostream* out) { *out << fmt::format("({}, {}, {})", v.x, v.y, v.z); }
} // namespace glm
