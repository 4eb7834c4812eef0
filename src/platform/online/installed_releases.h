#pragma once

#include "signing/release.h"

#include <filesystem>

namespace toehold {

/// The updates that have been installed, one folder for each version. The program that the player launches stays as
/// it is, and hands over to the newest of them.
class InstalledReleases {
public:
    explicit InstalledReleases(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// Where a download waits for install().
    std::filesystem::path archive() const { return folder_ / "download"; }

    /// Checks the downloaded archive against the release and the release against the key, and only then unpacks it.
    /// Throws std::runtime_error with nothing installed. Slow: not for the main thread.
    void install(const Release& release, const std::string& publicKey) const;

    std::optional<Version> newest() const;
    std::filesystem::path programOf(const Version& version) const;

private:
    std::filesystem::path folderOf(const Version& version) const;

    std::filesystem::path folder_;
};

} // namespace toehold
