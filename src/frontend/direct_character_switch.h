#pragma once

#include "scene/behaviour.h"

namespace toehold {

class Animator;
struct DATA;

/// Shows a character on an animator that has no player rules beside it.
class DirectCharacterSwitch final : public Behaviour {
public:
    Handle<Object> CurrentCharacter;

    void describe(Fields& f) override { f("CurrentCharacter", CurrentCharacter); }
    void listen(Messages& m) override { m.on("LoadThisCharacter", this, &DirectCharacterSwitch::loadBound); }

    void LoadThisCharacter(int id);

private:
    /// A scene's bindings give every number as a float.
    void loadBound(float id) { LoadThisCharacter(static_cast<int>(id)); }
    void onWake() override;
    Routine UpdateAnimator(int id);

    Handle<Animator> anim;
    Asset<DATA> data;
    RoutineHandle c;
};

} // namespace toehold
