/*
 * Steps three small components through time and checks the state that they leave: the place of a
 * shine, the order of a video's frames and the children of a character stand.
 */
#include "frontend/direct_character_switch.h"
#include "support/ui_test.h"
#include "theora/theora_encoder.h"
#include "video/video_player.h"

namespace toehold {
namespace {

using WidgetsTest = UiTest;

TEST_F(WidgetsTest, AShineRepeatsAndStartsAfreshWhenShownAgain) {
    show(R"({"name": "Shine", "components": {"UiRect": {},
             "ShineEffectUI": {"rect": ".", "pos1": [-100, 0], "pos2": [100, 0], "smoothness": 1, "interval": 2}}})");
    const Vec2& position = the<UiRect>("Shine").position;
    // A wait of 2 seconds comes before each sweep of 1 second, so the second sweep runs from 5 to
    // 6 and crosses the middle at 5.5. The shine covers 200 units in that second, so a tolerance
    // of 12 allows 0.06 seconds.
    runFor(5.5f);
    EXPECT_NEAR(position.x, 0, 12) << "half way through the second sweep";
    world().find("Shine")->setActive(false);
    EXPECT_EQ(position.x, -100);
    world().find("Shine")->setActive(true);
    // Just short of the full wait, which starts again from zero when the object is shown.
    runFor(1.9f);
    EXPECT_EQ(position.x, -100);
}

TEST_F(WidgetsTest, AVideoSwingsToAndFro) {
    addAsset("videos/four.ogv", "");
    writeVideo(assetPath("videos/four.ogv"), {.width = 16, .height = 16, .framesPerSecond = 10}, 4,
               [] { return Picture(16, 16); });
    const auto player =
        spawn(R"({"components": {"VideoPlayer": {"clip": "four"}, "videoplayerhandler": {}}})")->get<VideoPlayer>();
    std::vector<int> shown;
    ASSERT_TRUE(runUntil([&] {
        // A frame is noted only when it differs from the last, so the list shows the order and not
        // how long each one stayed.
        if (player->isPrepared() && (shown.empty() || shown.back() != player->frame()))
            shown.push_back(player->frame());
        return shown.size() == 9;
    }));
    // One swing there and back gives seven entries, and the two after it show that the video turns
    // round at the first frame as well.
    EXPECT_THAT(shown, testing::ElementsAre(0, 1, 2, 3, 2, 1, 0, 1, 2));
}

TEST_F(WidgetsTest, SwitchingCharactersLeavesOnlyTheLast) {
    const auto stand = spawn(R"({"components": {"Animator": {"controller": "preview"}, "DirectCharacterSwitch": {}}})");
    stand->get<DirectCharacterSwitch>()->LoadThisCharacter(0);
    // The second switch comes before any step and arrives as a message with a float, from which
    // the character's number is taken. The steps after it let the first character go, leaving one
    // child.
    stand->send("LoadThisCharacter", 1.0f);
    step(2);
    ASSERT_EQ(stand->children().size(), 1u);
    EXPECT_EQ(stand->children().front()->name, "juno");
}

} // namespace
} // namespace toehold
