#pragma once

#include "scene/behaviour.h"

namespace toehold {

class VideoPlayer;

/// The zone around the red button at the top of a course. Pressing the button ends the run and plays the ending.
class EndTriggerScript final : public Behaviour {
public:
    Handle<Object> playerpoint;    ///< where the player stands during the ending
    Handle<Object> cutSceneobject; ///< carries the video and its sound
    Handle<Object> cutscenecam;
    Handle<Object> redbtnObject;

    void describe(Fields& f) override;
    void onTriggerEnter(Collider&) override;
    void onTriggerExit(Collider&) override;

    void EndGame();

private:
    void onStart() override;
    void Startending();
    void onVideoEnd();

    Handle<VideoPlayer> vidplayer;
    bool ended_ = false;
};

} // namespace toehold
