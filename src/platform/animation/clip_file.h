#pragma once

// What glTF has no words for: root motion is the track of a node of its own, and the rest lies in each animation's
// extras.

namespace toehold::clipFile {

inline constexpr const char* rootNode = "RootMotion";
inline constexpr const char* loops = "loops";   ///< true or false
inline constexpr const char* events = "events"; ///< by name, a list of normalized times
inline constexpr const char* curves = "curves"; ///< by name, a list of evenly spaced values
inline constexpr float framesPerSecond = 60;

} // namespace toehold::clipFile
