/*
 * Encodes a short clip whose colours reveal the frame number, plays it through a VideoPlayer, and
 * compares the player's frame and events with the picture on screen. SetUp writes the clip anew
 * for each test, and load spawns a player and subscribes to its events. The counts of prepared and
 * ended players belong to the fixture, so they add up over several loads.
 */
#include "support/world_test.h"
#include "theora/theora_encoder.h"
#include "ui/image.h"
#include "video/video_player.h"

namespace toehold {
namespace {

/// Plays one second in which each frame's red tells its number, above a lower half that stays green.
class Video : public WorldTest {
protected:
    static constexpr int frames = 20;

    void SetUp() override {
        addAsset("videos/count.ogv", "");
        int next = 0;
        writeVideo(assetPath("videos/count.ogv"),
                   {.width = 40, .height = 24, .framesPerSecond = frames, .quality = 63, .keyFrameEvery = 6}, frames,
                   [&] {
                       // Red rises by 12 a frame, from 0 to 19 * 12 = 228, which still fits in a
                       // byte. The first 40 * 12 pixels are the upper half.
                       Picture picture(40, 24, {20, 200, 60, 255});
                       std::fill_n(picture.pixels.begin(), 40 * 12, Picture::Pixel(next++ * 12, 40, 180, 255));
                       return picture;
                   });
    }

    void load(const std::string& fields) {
        player = spawn(R"({"components": {"Image": {}, "VideoPlayer": {)" + fields + "}}}")->get<VideoPlayer>();
        player->onPrepared.subscribe(player, [this](VideoPlayer&) { ++prepared; });
        player->onEnd.subscribe(player, [this](VideoPlayer&) { ++ended; });
    }

    void expectItsFrameOnScreen() const {
        const Picture& shown = *player->get<Image>()->picture.get();
        // Encoding loses some colour, so exact values can't be expected. A neighbouring frame is
        // 12 away in red, twice the tolerance, and would fail.
        EXPECT_THAT(Vec3(shown.at(20, 3)), IsNear(Vec3(player->frame() * 12, 40, 180), 6)) << player->frame();
        EXPECT_THAT(Vec3(shown.at(39, 23)), IsNear(Vec3(20, 200, 60), 8));
    }

    Handle<VideoPlayer> player;
    int prepared = 0;
    int ended = 0;
};

TEST_F(Video, WaitsWhenPreparedThenPlaysOnRealTimeAndEndsOnce) {
    load(R"("clip": "count", "playOnEnable": false)");
    // This stops game time, so anything that moves from here on runs on real time.
    world().clock().timeScale = 0;
    player->prepare();
    EXPECT_FALSE(player->isPrepared());
    runFor(1);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->frameCount(), frames);
    EXPECT_EQ(player->frame(), 0);

    player->play();
    // 0.52 seconds at 20 frames a second is 10.4 frames, so frame 10 shows. After 0.97 seconds it
    // is 19.4: the last frame is up, but the clip has not ended.
    runFor(0.52f);
    EXPECT_EQ(player->frame(), 10);
    expectItsFrameOnScreen();
    runFor(0.45f);
    EXPECT_EQ(ended, 0);
    runFor(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player->frame(), frames - 1);
}

TEST_F(Video, PlaysBackwardThroughEveryFrame) {
    load(R"("clip": "count")");
    ASSERT_TRUE(runUntil([&] { return player->frame() == frames - 1; }));
    player->playbackSpeed = -1;
    for (int frame = frames - 2; frame >= 0; --frame) {
        // A frame lasts 0.05 seconds. Waiting for each number in turn makes a skipped frame fail
        // here.
        ASSERT_TRUE(runUntil([&] { return player->frame() == frame; }, 0.1f));
        expectItsFrameOnScreen();
    }
}

TEST_F(Video, ALoopShowsItsLastFrameHoweverSlowTheGameIs) {
    // Each step now spans 20 / 3, or about 6.7, video frames, so a loop could easily jump past
    // frame 19 without showing it.
    fps = 3;
    load(R"("clip": "count", "loop": true)");
    ASSERT_TRUE(runUntil([&] { return player->frame() == frames - 1; }, 2));
    step();
    EXPECT_LT(player->frame(), frames / 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(Video, OneThatIsMissingOrDamagedEndsAtOnce) {
    // The first 500 bytes leave a file that exists but can't be played.
    addAsset("videos/damaged.ogv", readFile(assetPath("videos/count.ogv")).substr(0, 500));
    for (const std::string clip : {"missing", "damaged"}) {
        load(R"("clip": ")" + clip + "\"");
        step(5);
    }
    // A clip that fails still raises both events, once for each of the two loads, so code waiting
    // for either one goes on.
    EXPECT_EQ(prepared, 2);
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace toehold
