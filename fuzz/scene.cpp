// A scene file either runs or is refused with one line that names it. Only the engine's components are linked,
// because some of the game's would reach for the network.

#include "core/document.h"
#include "core/log.h"
#include "scene/scenes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace toehold;
    log::setThreshold(log::Level::Error);
    World world;
    try {
        scenes().open(Document::parse({reinterpret_cast<const char*>(data), size}, "fuzzed.json"), "Fuzzed");
        for (int frame = 0; frame < 3; ++frame) world.step(0.03f);
    } catch (const ContentError& error) {
        const std::string_view line = error.what();
        if (line.find(".json") == line.npos || line.find('\n') != line.npos) throw;
    }
    return 0;
}
