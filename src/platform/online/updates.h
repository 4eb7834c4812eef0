#pragma once

#include "online/answer.h"
#include "online/installed_releases.h"

#include <atomic>
#include <future>

namespace toehold {

class ServicesLink;

/// Finds, downloads and installs newer versions of the game.
class Updates {
public:
    struct Download {
        Answer<std::string> request;
        std::shared_ptr<std::atomic<std::int64_t>> bytes;
        std::int64_t size = 1;

        /// It has ended, well or not; complete() tells which.
        bool isDone() const { return request.isReady(); }
        float progress() const { return static_cast<float>(*bytes) / static_cast<float>(size); }
    };

    Updates(ServicesLink& link, std::filesystem::path folder, Version running, std::string releaseKey);

    /// The published release, when it is newer than this game and has not failed its checks here. Without a release
    /// key there never is one.
    Answer<std::optional<Release>> check();
    Download download(const Release& release);
    /// Checks and installs the download. Once that has worked, isRestartDue() tells the program to start over.
    /// A release that fails its checks is refused: check() offers it no more.
    Answer<Done> complete();
    bool isRefused(const Release& release) const { return installed_.isRefused(release); }

    bool isRestartDue() const { return restartDue_; }
    bool isBusy() const { return installing_.valid(); }
    void update();

private:
    void refuse();

    ServicesLink& link_;
    InstalledReleases installed_;
    Version running_;
    std::string releaseKey_;
    Release downloaded_;
    std::future<void> installing_;
    Answer<Done> completion_;
    bool restartDue_ = false;
};

} // namespace toehold
