#pragma once

namespace toehold::birdTags {

inline constexpr const char* bird = "pirro_bird";
inline constexpr const char* groundTarget = "pirro_groundTarget"; ///< birds land anywhere within its collider
inline constexpr const char* perchTarget = "pirro_perchTarget";   ///< birds land on its very position

} // namespace toehold::birdTags
