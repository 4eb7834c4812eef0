#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace toehold {

/// A baked sound: `sounds/<name>.wav`, or its takes `sounds/<name>_1.wav`, `<name>_2.wav` and on, of which each play
/// draws one. Only the headers are read here; the sound output decodes the samples.
struct AudioClip {
    struct Take {
        std::filesystem::path file;
        float length = 0; ///< seconds
    };

    std::string name;
    std::vector<Take> takes; ///< never empty

    static AudioClip load(const std::string& name);
    /// Where a sound is baked, within the assets: `sounds/<name>.wav`, or for one of its takes, from 1,
    /// `sounds/<name>_<take>.wav`.
    static std::string fileOf(const std::string& name, std::optional<int> take = std::nullopt);
    /// Whether `name` is spelled as one of a sound's takes: "footstep_2". A sound's own name must not be.
    static bool isTakeName(const std::string& name);
    /// Throws `ContentError` unless `file` is a whole mono or stereo WAV file.
    static Take read(const std::filesystem::path& file);
};

} // namespace toehold
