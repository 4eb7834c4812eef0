#pragma once

#include "character/components/i_capsule.h"
#include "character/components/i_mover.h"
#include "character/controller/abstract_ability.h"

namespace toehold::Pellor::Debugging {
class CastDebug;
}

namespace toehold::Pellor::Abilities {

/// An ability that takes charge of the character's mover and capsule for the length of a move.
class BodyAbility : public AbstractAbility {
protected:
    void onWake() override;
    void onFrame() override;

    /// Another ability took over so soon that `OnStopAbility` was skipped. `next` has already started.
    virtual void OnCutShort(AbstractAbility& /*next*/) {}

    /// Off while the move itself keeps the character clear of things.
    void SetPhysical(bool physical);

    Handle<Components::IMover> _mover;
    Handle<Components::ICapsule> _capsule;
    Handle<Debugging::CastDebug> _debug; ///< null on most characters

private:
    void onHandOver(AbstractAbility* next);

    bool current_ = false;
};

} // namespace toehold::Pellor::Abilities
