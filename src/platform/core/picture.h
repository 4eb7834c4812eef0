#pragma once

#include "core/math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace toehold {

/// An sRGB image with straight alpha, top row first.
struct Picture {
    using Pixel = glm::u8vec4;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    unsigned revision = 0; ///< raise it after changing the pixels, so that the renderer uploads them again

    Picture() = default;
    Picture(int width, int height, Pixel fill = Pixel(0))
        : width(width), height(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    /// The asset "pictures/<name>.png".
    static Picture load(const std::string& name);
    /// A PNG or JPEG file.
    static Picture read(const std::filesystem::path& path);
    void writePng(const std::filesystem::path& path) const;
    /// `quality` is 1 to 100, and alpha is left out.
    void writeJpeg(const std::filesystem::path& path, int quality) const;
};

} // namespace toehold
