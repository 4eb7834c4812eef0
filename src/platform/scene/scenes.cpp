#include "scene/scenes.h"

#include "scene/scene_builder.h"

namespace toehold {
namespace {

/// Counted in frames and not by the clock, so that a run with a background load still repeats exactly.
constexpr int backgroundFrames = 15;

Document sceneFile(const std::string& name) { return Document::load(assetPath("scenes/" + name + ".json")); }

std::shared_ptr<const Blueprint> expand(const Document& scene) {
    return std::make_shared<Blueprint>(Blueprint::ofScene(scene));
}

} // namespace

struct Scenes::Request {
    std::string name;
    int frames = 1;
    int framesDone = 0;
    std::shared_ptr<SceneLoad> state = std::make_shared<SceneLoad>();
    std::optional<SceneBuilder> builder;
};

Scenes::Scenes() = default;
Scenes::~Scenes() = default;

void Scenes::load(const std::string& name) {
    request_ = std::make_unique<Request>();
    request_->name = name;
}

std::shared_ptr<SceneLoad> Scenes::loadInBackground(const std::string& name) {
    load(name);
    request_->frames = backgroundFrames;
    // The first frame does nothing, so that a loading screen is up before the work begins.
    request_->framesDone = -1;
    return request_->state;
}

void Scenes::open(const std::string& name) { open(sceneFile(name), name); }

void Scenes::open(const Document& scene, const std::string& name) {
    request_.reset();
    SceneBuilder builder(expand(scene));
    takeOver(builder, name);
}

void Scenes::advance() {
    if (!request_ || ++request_->framesDone == 0) return;
    std::unique_ptr<Request> request = std::move(request_);
    if (!request->builder) request->builder.emplace(expand(sceneFile(request->name)));

    const float share = clamp01(static_cast<float>(request->framesDone) / static_cast<float>(request->frames));
    request->builder->advanceTo(share);
    const bool shownAsBuilt = request->frames == 1 || request->state->progress == SceneLoad::built;
    request->state->progress = share * SceneLoad::built;
    if (!shownAsBuilt || !request->state->mayTakeOver) {
        request_ = std::move(request);
        return;
    }
    takeOver(*request->builder, request->name);
    *request->state = {.progress = 1, .done = true};
}

void Scenes::takeOver(SceneBuilder& builder, const std::string& name) {
    const std::vector<Object*> roots = builder.finish();
    world().destroyScene();
    currentName_ = name;
    world().admit(roots);
    world().guard(*this, [this] { changed(); });
    // Started now, so that no frame is ever drawn of a scene that has not set itself up.
    world().startBehaviours();
}

} // namespace toehold
