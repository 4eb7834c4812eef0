/*
 * Plays the video on its object and turns the playback speed between 1 and -1 at either end;
 * without a video player it logs an error and does nothing more.
 */
#include "frontend/videoplayerhandler.h"

#include "video/video_player.h"

namespace toehold {

TOEHOLD_COMPONENT(videoplayerhandler);

void videoplayerhandler::onStart() {
    videoPlayer = get<VideoPlayer>();
    if (videoPlayer) videoPlayer->play();
    else log::error("{} has no video player", object().path());
}

void videoplayerhandler::onFrame() {
    if (!videoPlayer || !videoPlayer->isPrepared()) return;
    // Frames count from 0: a video of 300 turns back at 299 and forward again at 0.
    const bool atEnd =
        isPlayingForward ? videoPlayer->frame() >= videoPlayer->frameCount() - 1 : videoPlayer->frame() <= 0;
    if (!atEnd) return;
    isPlayingForward = !isPlayingForward;
    videoPlayer->playbackSpeed = isPlayingForward ? 1 : -1;
}

} // namespace toehold
