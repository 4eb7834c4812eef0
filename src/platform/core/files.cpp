/*
 * Reads files whole, replaces them by way of a draft, and keeps scratch folders. The free
 * functions share no state, while a `TemporaryFolder` holds the one path that its destructor
 * removes.
 */
#include "core/files.h"

#include "core/content_error.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace toehold {
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::error_code error;
    // The size is asked only of a regular file, as `file_size` throws for a missing one. An empty
    // file gives an empty string.
    std::string bytes(fs::is_regular_file(path, error) ? fs::file_size(path) : 0, '\0');
    std::ifstream file(path, std::ios::binary);
    if (!fs::is_regular_file(path, error)) throw ContentError(path.string(), "there is no such file");
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw ContentError(path.string(), "the file can't be read");
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The draft for "a.json" is "a.json.part" in the same folder, so the rename stays on one file
    // system and swaps the file in one step.
    const fs::path draft = fs::path(path) += ".part";
    std::ofstream file(draft, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the check below, before the old
    // file is replaced.
    file.close();
    if (!file) {
        const std::string reason = std::strerror(errno);
        std::error_code ignored;
        fs::remove(draft, ignored);
        throw std::runtime_error(path.string() + ": the file can't be written: " + reason);
    }
    fs::rename(draft, path);
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "toehold-XXXXXX").string();
    // `mkdtemp` writes the chosen name over the X's in `pattern`, so `path_` can be set only
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder can be made at " + pattern);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal can't throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace toehold
