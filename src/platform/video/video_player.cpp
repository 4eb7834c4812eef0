/*
 * Opens a video on the frame after it is asked for, then advances a position counted in frames and
 * decodes into one shared picture. A failed opening still reaches Prepared, with a length of 0, so
 * a playing video ends on its next frame.
 */
#include "video/video_player.h"

#include "ui/image.h"

namespace toehold {

TOEHOLD_COMPONENT(VideoPlayer);

void VideoPlayer::describe(Fields& f) {
    f.required("clip", clip)("playOnEnable", playOnEnable)("loop", loop)("playbackSpeed", playbackSpeed)("screen",
                                                                                                         screen);
}

void VideoPlayer::prepare() {
    if (state_ == State::Closed) state_ = State::Preparing;
}

void VideoPlayer::play() {
    prepare();
    playing_ = true;
}

void VideoPlayer::stop() {
    state_ = State::Closed;
    playing_ = false;
    position_ = 0;
    // Matches no frame, so show(0) decodes again after reopening.
    shownFrame_ = -1;
    decoder_.reset();
}

void VideoPlayer::onEnable() {
    if (playOnEnable) play();
}

void VideoPlayer::onFrame() {
    if (state_ == State::Preparing) open();
    else if (isPlaying()) advance();
}

void VideoPlayer::open() {
    try {
        decoder_ = VideoDecoder::open(assetPath("videos/" + clip + ".ogv"));
    } catch (const ContentError& error) {
        log::warn("{}", error.what());
    }
    state_ = State::Prepared;
    if (decoder_) {
        show(0);
        if (Image* image = screen ? screen : get<Image>()) image->picture = picture_;
    }
    onPrepared(*this);
}

void VideoPlayer::advance() {
    const auto length = static_cast<float>(frameCount());
    if (decoder_) position_ += playbackSpeed * decoder_->framesPerSecond() * world().clock().realDelta;
    const bool ranOut = position_ < 0 || position_ >= length;
    if (decoder_) {
        // The frame at either end is shown before a loop goes on, for whoever turns the video round there.
        const int reached = std::clamp(static_cast<int>(position_), 0, frameCount() - 1);
        // With 100 frames, a position of 101.5 while frame 98 is shown is held just below 100 and
        // shows frame 99. If the next step reaches 100.4, it wraps to 0.4, and only then is onEnd
        // raised.
        const bool wraps = ranOut && loop && reached == shownFrame_;
        position_ = wraps ? glm::mod(position_, length) : std::clamp(position_, 0.0f, std::nextafter(length, 0.0f));
        show(std::min(static_cast<int>(position_), frameCount() - 1));
        if (loop && !wraps) return;
    }
    if (!ranOut) return;
    // Settled before the event, so that a listener's own play() or stop() is not overwritten.
    playing_ = loop && decoder_;
    onEnd(*this);
}

void VideoPlayer::show(int frame) {
    if (std::exchange(shownFrame_, frame) == frame) return;
    decoder_->decode(frame, *picture_);
    ++picture_->revision;
}

} // namespace toehold
