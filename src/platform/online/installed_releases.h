#pragma once

#include "signing/release.h"

#include <filesystem>
#include <stdexcept>

namespace toehold {

/// A download that fails its checks: the release itself is at fault, not the network or this device.
struct BadRelease : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The updates that have been installed, one folder for each version. The program that the player launches stays as
/// it is, and hands over to the newest of them.
class InstalledReleases {
public:
    explicit InstalledReleases(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// Where a download waits for install().
    std::filesystem::path archive() const { return folder_ / "download"; }

    /// Checks the downloaded archive against the release and the release against the key, and only then unpacks it.
    /// Throws BadRelease, or std::runtime_error when this device fails, with nothing installed. Slow: not for the main
    /// thread.
    void install(const Release& release, const std::string& publicKey) const;

    /// Remembers a release that failed its checks, so that it is not offered again. A later install forgets it.
    void refuse(const Release& release) const;
    bool isRefused(const Release& release) const;

    std::optional<Version> newest() const;
    std::filesystem::path programOf(const Version& version) const;

private:
    std::filesystem::path folderOf(const Version& version) const;

    std::filesystem::path folder_;
};

} // namespace toehold
