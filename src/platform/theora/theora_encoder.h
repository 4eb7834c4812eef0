#pragma once

#include "core/picture.h"

#include <functional>

namespace toehold {

struct VideoFormat {
    int width = 0; ///< both even
    int height = 0;
    int framesPerSecond = 24;
    int quality = 50;       ///< 0 to 63
    int keyFrameEvery = 12; ///< playing backward decodes up to this many frames for each one that it shows
};

/// Writes Theora in Ogg, asking `nextFrame` for each frame in turn.
void writeVideo(const std::filesystem::path& file, const VideoFormat& format, int frameCount,
                const std::function<Picture()>& nextFrame);

} // namespace toehold
