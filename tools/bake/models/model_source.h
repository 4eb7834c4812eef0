#pragma once

#include "animation/model.h"

#include <map>

namespace toehold::sculpt {

/// The names of the model in <folder>/<name>.json and of its variants.
std::vector<std::string> modelsIn(const std::filesystem::path& folder, const std::string& name);

/// Builds the model that <folder>/<name>.json describes and each of its variants, by their names.
/// Throws a `ContentError` that names the faulty shape.
std::map<std::string, Model> buildModels(const std::filesystem::path& folder, const std::string& name);

} // namespace toehold::sculpt
