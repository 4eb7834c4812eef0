/*
 * Loads the layer table from "layers.json" on first use and answers from it which layer has a
 * name, which layers meet and what a cast hits by default. A layer's index is its position in the
 * file and also its bit in a mask, so reordering the file changes both.
 */
#include "scene/layers.h"

#include "core/document.h"

#include <algorithm>

namespace toehold {
namespace {

struct LayerSettings {
    std::string name;
    std::optional<std::vector<std::string>> meetsOnly; ///< every layer, when left out
    bool castByDefault = true;

    void describe(Fields& f) { f.required("name", name)("meetsOnly", meetsOnly)("castByDefault", castByDefault); }
};

struct LayerTable {
    std::vector<LayerSettings> layers;
    std::vector<LayerMask> accepted; ///< by each layer
    LayerMask castByDefault;

    std::optional<Layer> find(std::string_view name) const {
        const auto found = std::ranges::find(layers, name, &LayerSettings::name);
        if (found == layers.end()) return {};
        // The third layer listed gets index 2, and thus the mask bit 1 << 2 = 4.
        return Layer{static_cast<int>(found - layers.begin())};
    }

    LayerTable() {
        const Document document = Document::load(assetPath("layers.json"));
        read(document.root(), layers);
        // A mask has 32 bits, one for each layer.
        if (layers.empty() || layers.size() > 32) document.root().fail("expected 1 to 32 layers");
        for (const LayerSettings& layer : layers) {
            // Leaving meetsOnly out accepts every layer, while an empty list accepts none.
            LayerMask& mask = accepted.emplace_back(layer.meetsOnly ? LayerMask() : LayerMask::all());
            for (const std::string& name : layer.meetsOnly.value_or(std::vector<std::string>())) {
                // All layers are already read, so a layer may name one that is listed after it.
                if (!find(name)) document.root().fail("there is no layer \"" + name + "\"");
                mask = mask | LayerMask::of(*find(name));
            }
            if (layer.castByDefault) castByDefault = castByDefault | LayerMask::of(*find(layer.name));
        }
        accepted.resize(32); // a layer that isn't listed meets nothing
    }
};

const LayerTable& table() {
    static const LayerTable loaded;
    return loaded;
}

} // namespace

Layer Layer::named(std::string_view name) {
    if (const std::optional<Layer> layer = table().find(name)) return *layer;
    throw ContentError("assets/layers.json", "there is no layer \"" + std::string(name) + "\"");
}

const std::string& Layer::name() const { return table().layers[static_cast<size_t>(index)].name; }

bool Layer::meets(Layer other) const {
    const std::vector<LayerMask>& accepted = table().accepted;
    // Both sides have to agree: if the first accepts the second but the second's meetsOnly leaves
    // the first out, they don't meet.
    return accepted[static_cast<size_t>(index)].contains(other) &&
           accepted[static_cast<size_t>(other.index)].contains(*this);
}

LayerMask LayerMask::castByDefault() { return table().castByDefault; }

void read(const Source& source, Layer& layer) {
    const std::optional<Layer> found = table().find(source.text());
    if (!found) source.fail("there is no layer \"" + source.text() + "\"");
    layer = *found;
}

void read(const Source& source, LayerMask& mask) {
    if (source.isText()) {
        // "all" is special only as a single text; inside a list it is looked up as a layer name.
        mask = source.text() == "all" ? LayerMask::all() : LayerMask::of(readAs<Layer>(source));
        return;
    }
    // Clears what the mask held, so a list replaces the default instead of adding to it, and an
    // empty list selects nothing.
    mask = {};
    for (const Layer layer : readAs<std::vector<Layer>>(source)) mask = mask | LayerMask::of(layer);
}

} // namespace toehold
