#pragma once

#include <array>

namespace toehold {

/// What knocked a player down. The numbers travel in a race.
enum class AtteckType { None = 0, Animal = 1, Car = 2 };

constexpr auto enumNames(AtteckType) { return std::array{"None", "Animal", "Car"}; }

} // namespace toehold
