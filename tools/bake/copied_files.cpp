#include "bake/baker.h"
#include "core/document.h"
#include "core/files.h"

namespace toehold::bake {
namespace {

/// The folders whose files the game reads as they are written. So it does those at the top of "assets".
constexpr const char* copiedFolders[] = {"animators", "scenes", "skeletons", "templates"};

void planCopy(Plan& plan, const Path& file) {
    plan.add({{file}, {"assets" / file}, [source = plan.source(file), file] {
                  Document::load(source); // A syntax error is better found now than in the game.
                  writeFile(assetPath(file), readFile(source));
              }});
}

void planCopies(Plan& plan) {
    for (const Path& file : std::filesystem::directory_iterator(plan.source("")))
        if (file.extension() == ".json") planCopy(plan, file.filename());
    for (const Path folder : copiedFolders)
        for (const std::string& name : plan.names(folder)) planCopy(plan, folder / (name + ".json"));
}

const bool registered = registerBaker({Stage::Copies, planCopies});

} // namespace
} // namespace toehold::bake
