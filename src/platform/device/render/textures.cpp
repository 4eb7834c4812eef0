/*
 * Keeps one entry for each picture, holding either an uploaded copy or the render target that a
 * camera draws into. Binding uploads again when the picture's revision has moved on, and entries
 * go once their picture has expired.
 */
#include "device/render/textures.h"

#include "device/render/texture_upload.h"

namespace toehold::render {
namespace {

Picture premultiplied(Picture picture) {
    // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 100.
    for (Picture::Pixel& pixel : picture.pixels)
        if (pixel.a != 255) pixel = {(glm::ivec3(pixel) * int{pixel.a} + 127) / 255, pixel.a};
    // The picture of a camera that has not drawn yet has no pixels.
    return picture.pixels.empty() ? Picture(1, 1) : std::move(picture);
}

} // namespace

Textures::Textures() {
    gl::bindTexture(gl::pictureUnit, white_);
    uploadTexture(Picture(1, 1, Picture::Pixel(255)), false);
}

bool Textures::bind(const std::shared_ptr<const Picture>& picture, bool repeats) {
    if (!picture) {
        gl::bindTexture(gl::pictureUnit, white_);
        return false;
    }
    Entry& entry = entries_[picture];
    // A target takes the place of the picture's own pixels, which are then never uploaded.
    gl::bindTexture(gl::pictureUnit, entry.target ? entry.target->texture() : entry.texture);
    if (!entry.target && entry.revision != picture->revision) {
        // A picture that has changed once, as a video's does, is likely to change again at once.
        uploadTexture(premultiplied(*picture), !entry.revision);
        entry.revision = picture->revision;
    }
    // Wrapping belongs to the texture, and an upload resets it, so it is set after that and on
    // every bind.
    for (const GLenum direction : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, direction, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // True tells the caller that the rows run from the bottom up, as a render target's do.
    return entry.target.has_value();
}

const RenderTarget& Textures::targetFor(const std::shared_ptr<const Picture>& picture, int width, int height,
                                        int samples) {
    std::optional<RenderTarget>& target = entries_[picture].target;
    if (!target || target->width() != width || target->height() != height) target.emplace(width, height, samples);
    return *target;
}

void Textures::dropUnused() {
    std::erase_if(entries_, [](const auto& entry) { return entry.first.expired(); });
}

} // namespace toehold::render
