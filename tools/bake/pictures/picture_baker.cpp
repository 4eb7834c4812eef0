/*
 * Adds to the plan one PNG for each picture of each sheet and one copied file for each listed
 * font. Sheets are read while planning, whereas drawing and copying wait in the lambdas handed to
 * the plan. Both planners are registered during static initialisation, the second only if the
 * first call returns true.
 */
#include "bake/baker.h"
#include "core/document.h"
#include "pictures/sheet.h"

namespace toehold::bake {
namespace {

const Path installedFonts[] = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                               "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"};

void planPictures(Plan& plan) {
    for (const std::string& sheetName : plan.names("pictures")) {
        const auto sheet = std::make_shared<Sheet>();
        readDocument(plan.source("pictures/" + sheetName + ".json"), *sheet);
        for (const auto& [name, figures] : sheet->pictures) {
            const Path output = "pictures/" + sheetName + "/" + name + ".png";
            // The figures pointer leads into the sheet's map, so the lambda also holds the shared
            // sheet to keep it alive.
            plan.add({{output},
                      {"assets/pictures/" + sheetName + ".json", "assets/palette.json", "tools/bake/pictures"},
                      [sheet, output, strokes = &figures] { sheet->draw(*strokes).writePng(assetPath(output)); }});
        }
    }
}

void planFonts(Plan& plan) {
    for (const Path& font : installedFonts) {
        const Path output = "fonts" / font.filename();
        plan.add({{output}, {font}, [font, output] {
                      std::filesystem::copy_file(font, assetPath(output),
                                                 std::filesystem::copy_options::overwrite_existing);
                  }});
    }
}

const bool registered = registerBaker({Stage::Sources, planPictures}) && registerBaker({Stage::Sources, planFonts});

} // namespace
} // namespace toehold::bake
