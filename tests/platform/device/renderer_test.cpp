/*
 * Draws small scenes off screen and checks single pixels of the result. The fixture writes a cube
 * model and a template for it, stage() opens a scene with a camera added, draw() renders it, and
 * at() finds the pixel for a point of the world. Backgrounds are transparent, so a pixel with no
 * alpha means that nothing was drawn there. Each test has its own renderer, whose counts tell of
 * the latest draw.
 */
#include "animation/model.h"
#include "device/offscreen_renderer.h"
#include "graphics/mesh_renderer.h"
#include "graphics/overlay_source.h"
#include "support/world_test.h"

namespace toehold {
namespace {

/// Draws real pictures of white cubes, from five metres before the origin.
class Drawing : public WorldTest {
protected:
    static constexpr int size = 64;

    void SetUp() override {
        Model cube;
        Mesh& mesh = cube.meshes.emplace_back();
        for (const Vec3& out : {axis::left, axis::right, axis::up, axis::down, axis::forward, axis::back}) {
            // Shifting the components round gives a direction at right angles to the face, and the
            // cross product gives the second. Taken in this order the corners wind so that the
            // face looks outward. Each face has four corners of its own, because a shared corner
            // could hold only one normal.
            const Vec3 across(out.y, out.z, out.x), along = cross(out, across);
            const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const Vec3& corner : {-across - along, across - along, across + along, along - across})
                mesh.vertices.push_back({(out + corner) / 2.0f, out});
            for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + corner);
        }
        cube.updateBounds();
        // The asset is first added empty, then the file that assetPath() finds under its name is
        // filled with the model.
        addAsset("models/cube.glb", "");
        writeModel(cube, assetPath("models/cube.glb"));
        addAsset("templates/cube.json", R"({"parameters": {"tint": "#ffffff", "glow": 1},
            "components": {"MeshRenderer": {"model": "cube", "tint": "= tint", "glow": "= glow"}}})");
    }

    // The camera follows after a comma, so there must be at least one object before it; an empty
    // scene is staged as {}.
    void stage(const std::string& objects) {
        open(objects +
             R"(, {"position": [0, 0, -5], "components": {"Camera": {"fieldOfView": 90, "transparent": true}}})");
    }

    /// The pixel in which a point of the plane z = 0 is seen.
    static Picture::Pixel at(const Picture& picture, float x, float y) {
        // From 5 m away a field of view of 90 degrees shows 10 m of the plane, from -5 to 5. So x
        // = 3 falls in column 51 of 64, and y = 3 in row 12, since rows count downwards.
        return picture.at(static_cast<int>(size * (0.5f + x / 10)), static_cast<int>(size * (0.5f - y / 10)));
    }
    Picture draw() { return renderer.draw(size, size); }

    OffscreenRenderer renderer{{.shadowSize = 512}};
};

// Compares the channel with the next one round: red with green, green with blue, blue with red.
MATCHER_P(IsMostly, channel, "") { return arg.a == 255 && arg[channel] > 200 && arg[(channel + 1) % 3] < 90; }
MATCHER(IsClear, "") { return arg.a == 0; }

TEST_F(Drawing, ShowsXToTheRightAndYUpWithNearThingsInFrontAndMirroredOnesWhole) {
    // The negative scale turns the winding of the red cube inside out. If its front faces were
    // then left out, the smaller blue cube inside it would show.
    stage(R"({"template": "cube", "with": {"tint": "#ff0000"}, "position": [3, 0, 0], "scale": [-1, 1, 1]},
             {"template": "cube", "with": {"tint": "#0000ff"}, "position": [3, 0, 0], "scale": 0.8},
             {"template": "cube", "with": {"tint": "#00ff00"}, "position": [0, 3, 0]})");
    const Picture picture = draw();
    EXPECT_THAT(at(picture, 3, 0), IsMostly(0));
    EXPECT_THAT(at(picture, 0, 3), IsMostly(1));
    EXPECT_THAT(at(picture, -3, 0), IsClear());
    EXPECT_EQ(renderer.counts().triangles, 3 * 12 * 2) << "once for the camera and once for the sun";
}

TEST_F(Drawing, MergedSceneryStillFollowsEveryChange) {
    // The 2000 cubes lie low in the picture, below the pixels that are checked. The four red ones
    // stand at x = -3, -1, 1 and 3.
    stage(R"({"repeat": 2000, "template": "cube", "position": ["= i % 50 - 25", -20, "= 20 + i / 50"]},
             {"repeat": 4, "name": "${i}", "template": "cube", "with": {"tint": "#ff0000"}, "position": ["= i * 2 - 3", 0, 0]})");
    EXPECT_THAT(at(draw(), 3, 0), IsMostly(0));
    // 2004 cubes in fewer than 40 calls is possible only if they are drawn together.
    EXPECT_LT(renderer.counts().drawCalls, 40);

    world().find("0")->setPosition({-3, 3, 0});
    world().find("1")->get<MeshRenderer>()->tint = colors::green;
    world().find("2")->setActive(false);
    world().find("3")->destroy();
    step();
    const Picture changed = draw();
    EXPECT_THAT(at(changed, -3, 3), IsMostly(0));
    EXPECT_THAT(at(changed, -1, 0), IsMostly(1));
    for (const float x : {-3.0f, 1.0f, 3.0f}) EXPECT_THAT(at(changed, x, 0), IsClear()) << x;

    world().find("2")->setActive(true);
    // No step comes between: a cube that is active again must show in the very next picture.
    EXPECT_THAT(at(draw(), 1, 0), IsMostly(0));
    stage("{}");
    draw();
    EXPECT_EQ(renderer.counts().triangles, 0);
}

TEST_F(Drawing, ThingsOutOfViewCastShadowsIntoIt) {
    stage(R"({"components": {"Environment": {"sunHeight": 0.1, "sunBearing": 180}}},
             {"template": "cube", "with": {"glow": 0}, "position": [0, 0, 0.5], "scale": [10, 10, 1]},
             {"template": "cube", "position": [2, 0, -30], "scale": 2})");
    const Picture picture = draw();
    // The casting cube is at z = -30, far behind the camera at -5. Its shadow falls on the wall at
    // x = 2, and x = -2 is the lit place to compare with.
    EXPECT_LT(at(picture, 2, 0).r, at(picture, -2, 0).r - 40);
}

TEST_F(Drawing, APropMeltsAwayNearTheEyeAndAWallDoesNot) {
    stage(
        R"({"template": "cube", "with": {"tint": "#ff0000"}, "layer": "Prop", "scale": [9, 9, 1], "position": [0, 0, 0.5]},
             {"repeat": ["Prop", "Default"], "template": "cube", "with": {"tint": "#00ff00"}, "layer": "= item",
              "position": ["= i - 0.5", 0, -3.8], "scale": 0.6})");
    Camera::main()->seeThrough = LayerMask::of(Layer::named("Prop"));
    const Picture picture = draw();
    // Both green cubes are about 1 m from the eye. The left one is a Prop and gives way to the red
    // wall behind it; the wall is a Prop too, but far enough away to stay. The right one is on
    // another layer and stays green.
    EXPECT_THAT(at(picture, -2.5f, 0), IsMostly(0));
    EXPECT_THAT(at(picture, 2.5f, 0), IsMostly(1));
}

TEST_F(Drawing, AnOverlayIsClippedAndBlendedAndCanShowACamerasTexture) {
    struct Sheet final : OverlaySource {
        Asset<Picture> picture;
        void drawOverlay(Overlay& overlay) override {
            for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
                overlay.screen.vertices.push_back({corner * overlay.screenSize, corner, 0x80ffffff});
            overlay.screen.indices = {0, 1, 2, 0, 2, 3};
            // The clip keeps the left half of the screen, though the corners cover all of it.
            overlay.screen.batches = {{.picture = picture, .clip = {0, 0, size / 2, size}, .indexCount = 6}};
        }
    } sheet;
    stage(R"({"template": "cube", "with": {"tint": "#00ff00"}, "position": [1000, 3, 0], "scale": [8, 1, 1]},
             {"name": "Other", "position": [1000, 0, -5],
              "components": {"Camera": {"fieldOfView": 90, "transparent": true, "textureSize": 32}}})");
    // The second camera stands 1000 m away, so the green bar can reach this picture only through
    // its texture.
    sheet.picture = world().find("Other")->get<Camera>()->texture();
    const Picture picture = draw();
    // The sheet's colour has an alpha of 0x80, which is 128, and the bar must keep its full green
    // under it.
    EXPECT_NEAR(at(picture, -2, 3.2f).a, 128, 2);
    EXPECT_GT(at(picture, -2, 3.2f).g, 200);
    EXPECT_THAT(at(picture, 2, 3.2f), IsClear());
    // This is inside the clip but below the bar, so a texture shown upside down would fail here.
    EXPECT_THAT(at(picture, -2, -3.2f), IsClear());
}

} // namespace
} // namespace toehold
