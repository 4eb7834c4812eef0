#pragma once

#include "scene/behaviour.h"
#include "video/video_decoder.h"

namespace toehold {

class Image;

/// Plays a video into an image, on real time. One that can't be opened is logged and ends at once, so that nothing
/// waits for it in vain.
class VideoPlayer final : public Behaviour {
public:
    std::string clip; ///< the name of "videos/<clip>.ogv"
    bool playOnEnable = true;
    bool loop = false;
    float playbackSpeed = 1; ///< negative plays backward
    Handle<Image> screen;    ///< if unset, the image on the same object

    Event<VideoPlayer&> onPrepared;
    Event<VideoPlayer&> onEnd; ///< it has run past its last frame, or backward past its first

    void describe(Fields& f) override;

    /// Opens the video in the next frame; `play` does so too.
    void prepare();
    void play();
    /// Also rewinds it and closes it.
    void stop();

    bool isPrepared() const { return state_ == State::Prepared; }
    bool isPlaying() const { return playing_ && isPrepared(); }
    int frame() const { return shownFrame_; }
    int frameCount() const { return decoder_ ? decoder_->frameCount() : 0; }
    const std::shared_ptr<Picture>& picture() const { return picture_; }

private:
    enum class State { Closed, Preparing, Prepared };

    void onEnable() override;
    void onDisable() override { stop(); }
    void onFrame() override;

    void open();
    void advance();
    void show(int frame);

    State state_ = State::Closed;
    bool playing_ = false;
    float position_ = 0; ///< in frames
    int shownFrame_ = -1;
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Picture> picture_ = std::make_shared<Picture>();
};

} // namespace toehold
