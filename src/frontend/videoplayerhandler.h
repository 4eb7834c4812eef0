#pragma once

#include "scene/behaviour.h"

namespace toehold {

class VideoPlayer;

/// Plays the video on its object forward, then backward, for ever, so that it loops without a jump.
class videoplayerhandler final : public Behaviour {
private:
    void onStart() override;
    void onFrame() override;

    Handle<VideoPlayer> videoPlayer;
    bool isPlayingForward = true;
};

} // namespace toehold
