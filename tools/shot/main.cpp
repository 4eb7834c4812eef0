/*
 * Renders one picture without a window and writes it as a PNG, from a baked video, a scene, or a
 * row of templates and models. The options fill a Request, and shoot() picks the path: a video is
 * only decoded, while the rest needs a World and a renderer, a row of subjects and some time to
 * run. Several views or video frames are laid out as tiles by sheetOf(). Pictures that the
 * renderer draws pass through report(), which prints what they cost.
 */
#include "core/program.h"
#include "device/offscreen_renderer.h"
#include "graphics/environment.h"
#include "graphics/framing.h"
#include "input/input.h"
#include "launch/game_launch.h"
#include "scene/world.h"
#include "video/video_decoder.h"

#include <fmt/core.h>

namespace toehold {
namespace {

struct Request {
    std::string scene;
    std::string video;
    std::vector<std::string> templates;
    std::vector<std::string> models;
    std::vector<std::array<float, 6>> views;
    std::array<float, 2> angle{15, 155};
    std::array<int, 2> size{1280, 720};
    float seconds = 0.1f;
    std::filesystem::path output = "shot.png";
};

/// Stands the templates and models side by side, as the camera sees them.
Handle<Object> lineUp(const Request& request) {
    // The row runs to the right of a camera with the requested yaw, so the subjects stand beside
    // one another in the picture and not one behind another.
    const Handle<Object> row = world().create("Row");
    const Vec3 along = fromYaw(request.angle[1]) * axis::right;
    float filled = 0;
    const auto add = [&](const Template& original) {
        const Handle<Object> subject = world().spawn(original, row);
        const Bounds bounds = visibleBounds(*subject);
        // Half the subject's width along the row, whichever way the row points. A subject with
        // nothing visible still gets a place 2 wide.
        const float radius = bounds.empty() ? 1 : dot(bounds.extents(), glm::abs(along));
        // The first subject stays where it was spawned, and the others are set by the centre of
        // their bounds, as their origin may lie off it. With radii 1, 2 and 1, the second stands
        // at 3 and the third at 6.
        if (filled > 0) subject->setPosition(along * (filled + radius) - horizontal(bounds.centre()));
        filled += filled > 0 ? 2 * radius : radius;
    };
    for (const std::string& name : request.templates) add(Template::named(name));
    for (const std::string& name : request.models)
        add(Template::parse(fmt::format(R"({{"components": {{"MeshRenderer": {{"model": "{}"}}}}}})", name)));
    return row;
}

// The picture is an argument, so it has been drawn by the time the counts are read, and they
// belong to it. Drawing two pictures before reporting would lose the first one's counts.
Picture report(Picture picture, const OffscreenRenderer& renderer) {
    const render::DrawCounts counts = renderer.counts();
    fmt::print("{} triangles, {} draw calls", counts.triangles, counts.drawCalls);
    if (counts.coarseness > 1 || counts.droppedCalls > 0)
        fmt::print("; over budget, so {:.1f} times coarser and {} calls fewer", counts.coarseness, counts.droppedCalls);
    fmt::print("\n");
    return picture;
}

/// Lays pictures of one size out in rows.
Picture sheetOf(int count, const std::function<Picture(int)>& pictureAt) {
    // As near to a square as the count allows: 5 tiles make 3 columns and 2 rows, with one place
    // left over. A count of 0 skips the loop and gives an empty picture.
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    Picture sheet;
    for (int i = 0; i < count; ++i) {
        const Picture tile = pictureAt(i);
        // The first tile sets the size of the sheet, so the others must not be larger, or their
        // rows would be copied over their neighbours or past the end.
        if (i == 0) sheet = Picture(tile.width * columns, tile.height * ((count + columns - 1) / columns));
        for (int row = 0; row < tile.height; ++row)
            std::copy_n(&tile.at(0, row), tile.width,
                        &sheet.at(i % columns * tile.width, i / columns * tile.height + row));
    }
    return sheet;
}

Picture sheetOfViews(const Request& request, Camera& camera, OffscreenRenderer& renderer) {
    return sheetOf(static_cast<int>(request.views.size()), [&](int i) {
        const auto& [eyeX, eyeY, eyeZ, x, y, z] = request.views[i];
        camera.object().setPose({eyeX, eyeY, eyeZ}, lookRotation({x - eyeX, y - eyeY, z - eyeZ}));
        return report(camera.capture(request.size[0], request.size[1]), renderer);
    });
}

Picture sheetOfFrames(const std::string& video) {
    constexpr int count = 9;
    const std::unique_ptr<VideoDecoder> decoder = VideoDecoder::open(assetPath("videos/" + video + ".ogv"));
    return sheetOf(count, [&](int i) {
        Picture frame;
        // Takes the middle of each ninth of the video: with 90 frames these are 5, 15 and so on up
        // to 85. The very first and last frames, which are often blank, are thus avoided in a
        // video of that length.
        decoder->decode(decoder->frameCount() * (2 * i + 1) / (2 * count), frame);
        return frame;
    });
}

Picture shoot(const Request& request) {
    // Returns before a World or a renderer is made, so a video takes precedence over whatever else
    // was requested.
    if (!request.video.empty()) return sheetOfFrames(request.video);
    const auto [width, height] = request.size;
    World world;
    OffscreenRenderer renderer;
    input().screenSize = Vec2(width, height);
    if (!request.scene.empty()) GameLaunch{.scene = request.scene}.start();
    else world.create("Studio light")->add<Environment>()->sunBearing = request.angle[1] + 220;
    // The subjects join before the world runs, so they get the requested seconds too. The loop
    // ends as soon as either clock reaches the limit, so one that stands still cannot hold it up.
    const Handle<Object> row = lineUp(request);
    while (now() < request.seconds && world.clock().realTime < request.seconds) world.step(1 / 60.0f);
    // With neither views nor subjects, the scene is drawn through its own camera. Otherwise a
    // camera is made here, and given views win over framing the row.
    if (request.views.empty() && row->children().empty()) return report(renderer.draw(width, height), renderer);

    const Handle<Camera> camera = world.create("Shot camera")->add<Camera>();
    if (!request.views.empty()) return sheetOfViews(request, *camera, renderer);
    camera->fieldOfView = 30;
    camera->object().setRotation(fromEuler(request.angle[0], request.angle[1], 0));
    frame(*camera, visibleBounds(*row), static_cast<float>(width) / static_cast<float>(height));
    return report(camera->capture(width, height), renderer);
}

} // namespace
} // namespace toehold

int main(int argc, char** argv) {
    toehold::Request request;
    CLI::App arguments("Draws a scene, templates or models to a picture, with no display.", "toehold-shot");
    arguments.add_option("--scene", request.scene,
                         "Seen through its own camera, interface and all, unless --view is given");
    arguments.add_option("--video", request.video, "A baked video, as a sheet of its frames");
    arguments.add_option("--template", request.templates, "Templates to stand in a row");
    arguments.add_option("--model", request.models, "Models to stand in a row");
    arguments.add_option("--view", request.views, "x,y,z of the eye and x,y,z of its target; several make a sheet")
        ->delimiter(',');
    arguments.add_option("--angle", request.angle, "pitch,yaw at which a row is seen")->delimiter(',');
    // The range holds for both numbers, which also keeps the height that shoot() divides by above
    // zero.
    arguments.add_option("--size", request.size, "width,height of each view")
        ->delimiter(',')
        ->check(CLI::Range(1, 4096));
    arguments.add_option("--seconds", request.seconds, "How long the world runs first");
    arguments.add_option("-o,--output", request.output, "The PNG file")->capture_default_str();

    return toehold::runProgram(arguments, argc, argv, [&] {
        toehold::shoot(request).writePng(request.output);
        return 0;
    });
}
