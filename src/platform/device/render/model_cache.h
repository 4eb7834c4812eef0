#pragma once

#include "core/assets.h"
#include "device/render/packed_mesh.h"

#include <optional>
#include <unordered_map>

namespace toehold::render {

/// What the renderer has worked out about each model that it has met.
class ModelCache {
public:
    const MeasuredModel& measured(const Asset<Model>& model) { return entry(model).measured; }
    const PackedMesh& packed(const Asset<Model>& model);

    /// Lets go of models that nobody else holds any more.
    void dropUnused();

private:
    struct Entry {
        explicit Entry(Asset<Model> source) : model(std::move(source)), measured(*model) {}

        Asset<Model> model;
        MeasuredModel measured;
        std::optional<PackedMesh> packed;
    };

    Entry& entry(const Asset<Model>& model) { return entries_.try_emplace(model.get(), model).first->second; }

    std::unordered_map<const Model*, Entry> entries_;
};

} // namespace toehold::render
