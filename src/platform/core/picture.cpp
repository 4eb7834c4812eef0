/*
 * Decodes image files to a `Picture` with four bytes a pixel, and encodes one as PNG or JPEG.
 * Bytes pass through memory on the way, with `readFile` and `writeFile` doing the file access.
 */
#include "core/picture.h"

#include "core/assets.h"
#include "core/files.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace toehold {
namespace {

// The stb encoders may call this many times with a piece each; `target` is the string handed to
// them.
void append(void* target, void* data, int size) {
    static_cast<std::string*>(target)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

} // namespace

Picture Picture::load(const std::string& name) { return read(assetPath("pictures/" + name + ".png")); }

Picture Picture::read(const std::filesystem::path& path) {
    const std::string bytes = readFile(path);
    int width = 0, height = 0;
    // The 4 asks for four channels whatever the file holds, to match `Pixel`.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, nullptr, 4);
    if (!decoded) throw ContentError(path.string(), std::string("not a picture: ") + stbi_failure_reason());
    Picture picture(width, height);
    // Relies on `Pixel` being four bytes and on the constructor making width x height of them. The
    // decoder's buffer is freed only after this copy.
    std::memcpy(static_cast<void*>(picture.pixels.data()), decoded, picture.pixels.size() * sizeof(Pixel));
    stbi_image_free(decoded);
    return picture;
}

void Picture::writePng(const std::filesystem::path& path) const {
    std::string bytes;
    // The last argument is the bytes in a row, with no padding: 10 pixels take 40.
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4))
        throw std::runtime_error(path.string() + ": the picture can't be encoded");
    writeFile(path, bytes);
}

void Picture::writeJpeg(const std::filesystem::path& path, int quality) const {
    std::string bytes;
    if (!stbi_write_jpg_to_func(append, &bytes, width, height, 4, pixels.data(), quality))
        throw std::runtime_error(path.string() + ": the picture can't be encoded");
    // Reached only once encoding has succeeded, so a failure there leaves an existing file alone.
    writeFile(path, bytes);
}

} // namespace toehold
