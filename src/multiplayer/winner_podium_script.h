#pragma once

#include "multiplayer/winners.h"
#include "scene/behaviour.h"

namespace toehold {

class Label;
struct AnimatorController;

/// Stands the finishers on the podium, and takes the camera over to show them.
class WinnerPodiumScript final : public Behaviour {
public:
    struct _podiumholder {
        Handle<Label> nametext;
        Handle<Object> position; ///< a sibling of the models, whose local pose they take
        void describe(Fields& f);
    };

    std::vector<_podiumholder> podium; ///< by place
    Handle<Object> parent;             ///< of the models
    Asset<AnimatorController> animcontroller;
    Handle<Object> cameraposrot;

    void describe(Fields& f) override;

    void SetupPodium(const std::vector<_Winners>& winners);
};

} // namespace toehold
