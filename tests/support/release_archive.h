#pragma once

#include "core/child_process.h"
#include "core/files.h"

#include <nlohmann/json.hpp>

namespace toehold {

/// Packs a release as a host would, with scripts for programs: each prints its version and arguments, and ends well.
/// `extra` is written into the assets, to give the archive some weight.
inline std::filesystem::path packRelease(const std::filesystem::path& folder, const std::string& version,
                                         const std::string& releaseKey, const std::string& extra = {}) {
    namespace fs = std::filesystem;
    const fs::path tree = folder / ("release-" + version), archive = folder / ("release-" + version + ".tar.gz");
    for (const char* program : {"toehold", "toehold-services", "toehold-server"}) {
        writeFile(tree / "bin" / program, "#!/bin/sh\necho " + version + " \"$@\"\n");
        fs::permissions(tree / "bin" / program, fs::perms::owner_all);
    }
    writeFile(tree / "assets/online.json",
              "// as the build bakes it\n" + nlohmann::json{{"releaseKey", releaseKey}}.dump());
    writeFile(tree / "assets/extra", extra);
    ChildProcess("tar", {"-czf", archive, "-C", tree, "bin", "assets"}).wait(std::chrono::minutes(1));
    return archive;
}

} // namespace toehold
