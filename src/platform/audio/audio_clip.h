#pragma once

#include <filesystem>
#include <string>

namespace toehold {

/// A baked sound, `sounds/<name>.wav`. Only its header is read here; the sound output decodes the samples.
struct AudioClip {
    std::string name;
    std::filesystem::path file;
    float length = 0; ///< seconds

    static AudioClip load(const std::string& name);
    /// Throws `ContentError` unless `file` is a whole mono or stereo WAV file.
    static AudioClip read(const std::filesystem::path& file);
};

} // namespace toehold
