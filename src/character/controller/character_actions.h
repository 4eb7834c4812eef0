#pragma once

#include "core/math.h"

namespace toehold::Pellor::Abilities {

/// What the player asks of a character in this frame. The controller fills it in and every ability reads it.
struct CharacterActions {
    Vec2 move{0};          ///< x right, y forward
    bool jump = false;     ///< for one frame
    bool fart = false;     ///< a bounce pad has launched the character; air control clears it
    bool walk = false;     ///< held
    bool roll = false;     ///< for one frame
    bool crouch = false;   ///< held
    bool drop = false;     ///< for one frame: let go of a ledge or a ladder
    bool crawl = false;    ///< for one frame: lie down or get up
    bool interact = false; ///< for one frame: take or release a block
    bool zoom = false;     ///< held: strafe

    // For a combat layer.
    bool fire = false;
    bool reload = false;
    bool toggle = false;
    float switchWeapon = 0;
};

} // namespace toehold::Pellor::Abilities
