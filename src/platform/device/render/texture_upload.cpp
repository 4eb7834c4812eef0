/*
 * Uploads a picture and, if asked, its chain of halved copies down to a single pixel, each
 * averaged from the one before.
 */
#include "device/render/texture_upload.h"

#include "device/render/gl.h"

namespace toehold::render {
namespace {

Picture halved(const Picture& picture) {
    Picture half(std::max(picture.width / 2, 1), std::max(picture.height / 2, 1));
    // Zero along a side of one pixel, so that the same pixel is read twice instead of one beyond
    // the edge.
    const int across = picture.width > 1, down = picture.height > 1;
    for (int y = 0; y < half.height; ++y) {
        const Picture::Pixel* upper = &picture.at(0, 2 * y);
        const Picture::Pixel* lower = &picture.at(0, 2 * y + down);
        // Adding 2 rounds to the nearest: a sum of 6 gives 2, not 1.
        for (int x = 0; x < half.width; ++x, upper += 2, lower += 2)
            for (int c = 0; c < 4; ++c)
                half.at(x, y)[c] = (upper[0][c] + upper[across][c] + lower[0][c] + lower[across][c] + 2) / 4;
    }
    return half;
}

} // namespace

void uploadTexture(Picture picture, bool withHalvedCopies) {
    gl::setSampling(withHalvedCopies ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_CLAMP_TO_EDGE);
    // Sizes round down as GL expects of its levels: 5 by 3, 2 by 1, 1 by 1.
    for (GLint level = 0;; ++level, picture = halved(picture)) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.pixels.data());
        if (!withHalvedCopies || picture.pixels.size() <= 1) return;
    }
}

} // namespace toehold::render
