#pragma once

#include <filesystem>
#include <string>

namespace toehold {

/// The whole file. Throws a `ContentError` when it can't be read.
std::string readFile(const std::filesystem::path& path);

/// Replaces the file in one step, making its folders; on failure the old one stays. Throws `std::runtime_error`.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

/// A new, empty folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace toehold
