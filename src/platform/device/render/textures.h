#pragma once

#include "device/render/render_target.h"

#include <cstdint>
#include <map>
#include <memory>

namespace toehold::render {

/// The pictures that are on the graphics card, each for as long as its owner keeps it.
class Textures {
public:
    Textures();

    /// Binds a picture, premultiplied; null is white. Returns true if its rows run from the bottom up.
    bool bind(const std::shared_ptr<const Picture>& picture, bool repeats);

    /// From now on the picture stands for what is drawn into this target.
    const RenderTarget& targetFor(const std::shared_ptr<const Picture>& picture, int width, int height, int samples);

    void dropUnused();

private:
    struct Entry {
        gl::Texture texture;
        std::optional<unsigned> revision; ///< as uploaded
        std::optional<RenderTarget> target;
    };

    gl::Texture white_;
    std::map<std::weak_ptr<const Picture>, Entry, std::owner_less<>> entries_;
};

} // namespace toehold::render
