/*
 * Plans two kinds of jobs from scripts of takes: videos, shot frame by frame, and still pictures,
 * one per take. Planning reads each script at once to list its outputs and inputs, while the
 * shooting is left to a function handed to the plan. For a video, writeVideo is given a
 * Projector's frames one after another; for stills, each take gets a Studio of its own.
 */
#include "bake/baker.h"
#include "core/document.h"
#include "core/files.h"
#include "core/parameters.h"
#include "device/offscreen_renderer.h"
#include "films/take.h"
#include "input/input.h"
#include "theora/theora_encoder.h"
#include "ui/canvas.h"
#include "ui/label.h"

namespace toehold::bake {
namespace {

/// A file of "assets/films", or of "assets/stills", where each take gives one picture.
struct Script {
    int width = 0; ///< pixels
    int height = 0;
    int framesPerSecond = 24;
    std::vector<Take> takes;

    void describe(Fields& f) {
        f.required("width", width).required("height", height)("framesPerSecond", framesPerSecond);
        f.take("takes");
        const Source list = f.source().member("takes");
        for (size_t i = 0; i < list.size(); ++i)
            forEachRound(list[i], [&](const Source& round) { takes.push_back(readAs<Take>(round)); });
    }
    // Rounds down: 1.99 s at 24 frames a second give 47 frames. The film's total and the Projector
    // must both count with this, or they would disagree on where the film ends.
    int framesOf(const Take& take) const {
        return static_cast<int>(take.seconds * static_cast<float>(framesPerSecond));
    }
};

Script scriptAt(const Path& file) { return readAs<Script>(Document::load(file).root()); }

/// Its script, its scenes, and all that could be seen in them. Menus, sounds and the game's rules can't be.
std::vector<Path> inputsOf(const Plan& plan, const Path& file, const Script& script) {
    std::vector<Path> inputs{file, "tools/bake/films", "tools/bake/models", "src/platform/device/render"};
    for (const char* folder : {"animators", "clips", "models", "palette.json"}) inputs.push_back(plan.source(folder));
    for (const Take& take : script.takes) inputs.push_back(plan.source("scenes/" + take.scene + ".json"));
    for (const std::string& name : plan.names("templates"))
        if (name.find('/') != std::string::npos && !name.starts_with("ui/") && !name.starts_with("home/") &&
            !name.starts_with("services/"))
            inputs.push_back(plan.source("templates/" + name + ".json"));
    return inputs;
}

/// Plays a script's takes one after the other.
class Projector {
public:
    explicit Projector(const Script& script) : script_(script) {}

    Picture nextFrame() {
        // framesLeft_ starts at 0, so the first call opens the first take. The opening call draws
        // a frame too, which is why beginNextTake sets one less than the take has.
        if (framesLeft_-- == 0) beginNextTake();
        else studio_->advance(1.0f / static_cast<float>(script_.framesPerSecond));

        const float time = studio_->time(), left = script_.takes[begun_ - 1].seconds - time;
        // The caption fades in from 0.3 to 0.6 s and is gone 0.1 s before the end: in a take of 4
        // s it fades out from 3.65 to 3.9 s.
        caption_->alpha = std::min(fractionBetween(0.3f, 0.6f, time), fractionBetween(0.1f, 0.35f, left));
        return renderer_.draw(script_.width, script_.height);
    }

private:
    void beginNextTake() {
        // There must be a take left, so nextFrame may be called only as often as the takes have
        // frames.
        const Take& take = script_.takes[begun_++];
        framesLeft_ = script_.framesOf(take) - 1;
        // emplace ends the old Studio before it makes the new one, so the projector never has two
        // at once.
        studio_.emplace(take);
        input().screenSize = Vec2(script_.width, script_.height);
        const Handle<Object> lettering = world().spawn(Template::named("films/caption"));
        lettering->getInChildren<Label>()->text = take.caption;
        lettering->setActive(!take.caption.empty());
        caption_ = lettering->getInChildren<CanvasGroup>();
    }

    const Script& script_;
    OffscreenRenderer renderer_;
    std::optional<Studio> studio_;
    Handle<CanvasGroup> caption_;
    size_t begun_ = 0;
    int framesLeft_ = 0;
};

void planFilms(Plan& plan) {
    for (const std::string& name : plan.names("films")) {
        const Path file = plan.source("films/" + name + ".json"), output = "videos/" + name + ".ogv";
        const Script script = scriptAt(file);
        // Copies what it uses, as it can run when this loop's variables are gone.
        const auto shoot = [=] {
            int frames = 0;
            for (const Take& take : script.takes) frames += script.framesOf(take);
            Projector projector(script);
            writeVideo(assetPath(output), {script.width, script.height, script.framesPerSecond}, frames,
                       [&] { return projector.nextFrame(); });
        };
        plan.add({{output}, inputsOf(plan, file, script), shoot});
    }
}

/// The scenes that are pictured load the configuration, which names the very pictures that are being made of them.
void shootStills(const Script& script, const std::vector<Path>& outputs, const std::vector<Path>& allStills) {
    // Worked out before the overlay goes up, so that the overlay has no say in where the pictures
    // are written.
    std::vector<Path> files;
    std::ranges::transform(outputs, std::back_inserter(files), assetPath);
    const TemporaryFolder standIns;
    for (const Path& still : allStills) Picture(1, 1).writePng(standIns.path() / still);
    // Declared after the folder, so it is taken down before the folder goes.
    const AssetOverlay overlay(standIns.path());

    OffscreenRenderer renderer;
    for (size_t i = 0; i < files.size(); ++i)
        Studio(script.takes[i]).camera().capture(script.width, script.height).writePng(files[i]);
}

void planStills(Plan& plan) {
    // Shared by the jobs, not copied: a job is added before later scripts have put in their
    // pictures, yet when run after planning it sees them all.
    const auto allStills = std::make_shared<std::vector<Path>>();
    for (const std::string& name : plan.names("stills")) {
        const Path file = plan.source("stills/" + name + ".json");
        const Script script = scriptAt(file);
        std::vector<Path> outputs;
        for (const Take& take : script.takes) outputs.push_back("pictures/" + name + "/" + take.name + ".png");
        allStills->insert(allStills->end(), outputs.begin(), outputs.end());
        plan.add({outputs, inputsOf(plan, file, script), [=] { shootStills(script, outputs, *allStills); }});
    }
}

// Stills are registered first, and films only if that call returns true.
const bool registered = registerBaker({Stage::Stills, planStills}) && registerBaker({Stage::Films, planFilms});

} // namespace
} // namespace toehold::bake
