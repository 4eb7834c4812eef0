/*
 * Holds the program's one opener; open() forwards to it, and a later registration replaces an
 * earlier one.
 */
#include "video/video_decoder.h"

namespace toehold {
namespace {

VideoDecoder::Opener registered = nullptr;

} // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& file) {
    return registered ? registered(file) : nullptr;
}

bool VideoDecoder::registerOpener(Opener opener) {
    registered = opener;
    return true;
}

} // namespace toehold
