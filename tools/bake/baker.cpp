/*
 * Collects the bakers that register themselves and lists the JSON sources that they plan their
 * jobs from.
 */
#include "bake/baker.h"

#include <algorithm>

namespace toehold::bake {
namespace {

std::vector<Baker>& registry() {
    // Made on first use, since registrations run in static initialisers of other files, whose
    // order is not defined.
    static std::vector<Baker> all;
    return all;
}

} // namespace

std::vector<std::string> Plan::names(const Path& folder) const {
    std::vector<std::string> found;
    const Path top = source(folder);
    if (!is_directory(top)) return found;
    for (const Path& file : std::filesystem::recursive_directory_iterator(top))
        if (file.extension() == ".json") found.push_back(file.lexically_relative(top).replace_extension().string());
    std::ranges::sort(found);
    return found;
}

bool registerBaker(Baker baker) {
    registry().push_back(baker);
    return true;
}

const std::vector<Baker>& bakers() { return registry(); }

} // namespace toehold::bake
