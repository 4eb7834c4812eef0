#pragma once

#include "core/picture.h"

#include <filesystem>
#include <memory>

namespace toehold {

/// An open video file. The module that decodes registers itself, so a program that shows no video links no codec.
class VideoDecoder {
public:
    using Opener = std::unique_ptr<VideoDecoder> (*)(const std::filesystem::path&);

    virtual ~VideoDecoder() = default;

    /// Null in a program without a codec. Throws a `ContentError` for a missing or damaged file.
    static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& file);
    static bool registerOpener(Opener opener);

    virtual int frameCount() const = 0;
    virtual float framesPerSecond() const = 0;
    /// Any frame can follow any other, but the next one is the cheapest.
    virtual void decode(int frame, Picture& picture) = 0;
};

} // namespace toehold
