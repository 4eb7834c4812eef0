/*
 * Lists the course modes and their names, which must stay in the same order.
 */
#pragma once

#include <array>

namespace toehold {

enum class GameMod { Classic, Baby, Multiplayer };

constexpr auto enumNames(GameMod) { return std::array{"Classic", "Baby", "Multiplayer"}; }

} // namespace toehold
