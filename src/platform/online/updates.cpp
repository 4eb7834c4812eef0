/*
 * Takes a release through three steps: check() asks the services for it, download() saves its
 * archive, and complete() installs it on another thread. update() has to be polled, because it
 * collects that thread's outcome and resolves the answer that complete() gave. download() comes
 * before complete(), which installs the release downloaded last.
 */
#include "online/updates.h"

#include "core/log.h"
#include "online/services_link.h"

#include <nlohmann/json.hpp>

namespace toehold {

Updates::Updates(ServicesLink& link, std::filesystem::path folder, Version running, std::string releaseKey)
    : link_(link), installed_(std::move(folder)), running_(running), releaseKey_(std::move(releaseKey)) {}

Answer<std::optional<Release>> Updates::check() {
    std::optional<Release> newer;
    if (releaseKey_.empty()) co_return newer;
    const HttpRequest request{.url = "/v1/release"};
    const auto response = co_await link_.send(request);
    const nlohmann::json json = nlohmann::json::parse(*response).at("release");
    if (json.is_null()) co_return newer;

    // A field that is missing or of the wrong type throws here, so the check fails instead of
    // offering half a release.
    const Release release{json.at("version"), json.at("size"), json.at("digest"), json.at("signature")};
    // What is installed counts too, or a release whose program gives an older number would be offered for ever.
    if (release.size > 0 && parseVersion(release.version) > std::max(std::optional(running_), installed_.newest()) &&
        !installed_.isRefused(release))
        newer = release;
    co_return newer;
}

Updates::Download Updates::download(const Release& release) {
    downloaded_ = release;
    std::error_code failsTheDownload;
    std::filesystem::create_directories(installed_.archive().parent_path(), failsTheDownload);
    // Shared between the request and the Download, so the counter lives as long as either needs
    // it.
    const auto bytes = std::make_shared<std::atomic<std::int64_t>>(0);
    const HttpRequest request{.url = "/v1/release/" + release.digest,
                              .maxSize = release.size,
                              .saveAs = installed_.archive(),
                              .bytes = bytes};
    return {link_.send(request), bytes, release.size};
}

Answer<Done> Updates::complete() {
    // While an installation runs, a further call gets the same pending answer and starts no second
    // thread.
    if (!isBusy()) {
        completion_ = {};
        // std::async copies these arguments, so a later download() can't change the release that
        // is being installed.
        installing_ = std::async(std::launch::async, &InstalledReleases::install, installed_, downloaded_, releaseKey_);
    }
    return completion_;
}

void Updates::update() {
    if (!isBusy() || installing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    try {
        // get() rethrows what install() threw, and leaves the future invalid, so isBusy() is
        // already false when the answer resolves.
        installing_.get();
        restartDue_ = true;
        completion_.resolve(Done{});
    } catch (const std::exception& error) {
        std::error_code alreadyGone;
        std::filesystem::remove(installed_.archive(), alreadyGone);
        if (dynamic_cast<const BadRelease*>(&error)) refuse();
        completion_.resolve(RequestFailure(error.what()));
    }
}

// Lets no std::exception out, because update() still has to resolve completion_ afterwards.
void Updates::refuse() {
    try {
        installed_.refuse(downloaded_);
    } catch (const std::exception& error) {
        log::error("a release that failed its checks may be offered again: {}", error.what());
    }
}

} // namespace toehold
