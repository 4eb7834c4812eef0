#include "device/render/textures.h"

#include "core/picture.h"

#include <vector>

namespace toehold::render {
namespace {

void uploadPremultiplied(const Picture& picture, bool withSmallerCopies) {
    std::vector<Picture::Pixel> pixels = picture.pixels;
    for (Picture::Pixel& pixel : pixels)
        if (pixel.a != 255) pixel = {(glm::ivec3(pixel) * int{pixel.a} + 127) / 255, pixel.a};
    // The picture of a camera that has not drawn yet has a size but no pixels.
    if (pixels.empty()) pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    if (withSmallerCopies) glGenerateMipmap(GL_TEXTURE_2D);
    gl::setSampling(withSmallerCopies ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_CLAMP_TO_EDGE);
}

} // namespace

Textures::Textures() {
    const std::uint32_t white = 0xffffffff;
    gl::bindTexture(gl::pictureUnit, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    gl::setSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
}

bool Textures::bind(const std::shared_ptr<const Picture>& picture, bool repeats) {
    if (!picture) {
        gl::bindTexture(gl::pictureUnit, white_);
        return false;
    }
    Entry& entry = entries_[picture];
    gl::bindTexture(gl::pictureUnit, entry.target ? entry.target->texture() : entry.texture);
    if (!entry.target && entry.revision != picture->revision) {
        // A picture that has changed once, as a video's does, is likely to change again at once.
        uploadPremultiplied(*picture, !entry.revision);
        entry.revision = picture->revision;
    }
    for (const GLenum direction : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, direction, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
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
