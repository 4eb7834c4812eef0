#pragma once

#include <cstdint>
#include <string>

namespace toehold {

class Source;

/// A kind of object, for casts, collisions and cameras. The names are those of "layers.json".
struct Layer {
    int index = 0; ///< 0..31; the first layer is the default

    /// Throws a `ContentError` for an unknown name.
    static Layer named(std::string_view name);
    const std::string& name() const;

    /// Whether bodies and triggers of the two layers notice each other.
    bool meets(Layer other) const;

    bool operator==(const Layer&) const = default;
};

struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask all() { return {~0u}; }
    static constexpr LayerMask of(Layer layer) { return {1u << layer.index}; }
    /// What a cast hits when it names no layers.
    static LayerMask castByDefault();

    constexpr bool contains(Layer layer) const { return (bits & of(layer).bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

void read(const Source& source, Layer& layer);
/// A list of layer names, one name, or "all".
void read(const Source& source, LayerMask& mask);

} // namespace toehold
