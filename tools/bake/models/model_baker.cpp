/*
 * Plans one job for each model file, which writes a .glb for the model and one for each of its
 * variants. Files under pieces/ get no job of their own.
 */
#include "bake/baker.h"
#include "core/assets.h"
#include "models/model_source.h"

namespace toehold::bake {
namespace {

Path fileOf(const std::string& model) { return "models/" + model + ".glb"; }

void planModels(Plan& plan) {
    const Path folder = plan.source("models");
    for (const std::string& name : plan.names("models")) {
        if (name.starts_with("pieces/")) continue;
        Job job;
        std::ranges::transform(sculpt::modelsIn(folder, name), std::back_inserter(job.outputs), fileOf);
        // Any model may use any other, and all of them together bake in a moment.
        job.inputs = {"assets/models", "assets/palette.json", "assets/skeletons", "tools/bake/models"};
        // Copies the folder and the name, because the work outlives this round of the loop.
        job.work = [folder, name] {
            for (const auto& [variant, model] : sculpt::buildModels(folder, name))
                writeModel(model, assetPath(fileOf(variant)));
        };
        plan.add(std::move(job));
    }
}

// Initialising this constant is what registers the baker, before main runs.
const bool registered = registerBaker({Stage::Sources, planModels});

} // namespace
} // namespace toehold::bake
