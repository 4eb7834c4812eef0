/*
 * Unpacks a signed download into a folder named after its version, and finds the newest such
 * folder for the launcher to hand over to. All state is on disk under folder_: the download, a
 * draft while unpacking, the version folders and a note of the refused release.
 */
#include "online/installed_releases.h"

#include "core/child_process.h"
#include "core/files.h"
#include "signing/signing.h"

#include <fmt/format.h>

#include <unistd.h>

namespace toehold {

namespace fs = std::filesystem;

constexpr const char* programInRelease = "bin/toehold";
constexpr const char* refusedFile = "refused";

std::string describe(const Release& release) {
    return fmt::format("{} {} {} {}", release.version, release.size, release.digest, release.signature);
}

void InstalledReleases::install(const Release& release, const std::string& publicKey) const {
    // The signature vouches for the statement, and the digest then ties the archive to the
    // release, so both must hold before tar reads the file.
    if (!isSignedBy(publicKey, release.statement(), release.signature))
        throw BadRelease("the release is not signed with the release key");
    if (digestOfFile(archive()) != release.digest) throw BadRelease("the download is not the release that was signed");

    // A version's folder appears by one rename, so a crash never leaves half a game to hand over to.
    const fs::path draft = folder_ / "unpacking";
    fs::remove_all(draft);
    fs::create_directories(draft);
    ChildProcess tar("tar", {"--extract", "--no-same-owner", "--file", fs::absolute(archive()), "--directory", draft});
    if (tar.wait(std::chrono::minutes(5)) != 0 || access((draft / programInRelease).c_str(), X_OK) != 0)
        throw BadRelease("the release holds no game");

    // Must be read before the rename, after which newest() could return the version being
    // installed.
    const std::optional<Version> running = newest();
    const fs::path installed = folderOf(parseVersion(release.version).value());
    fs::rename(draft, installed);
    // The entries are gathered first because the loop deletes from the folder it lists. Going from
    // 1.2 to 1.3 keeps those two and removes 1.1, the download and the refusal note.
    for (const fs::path& entry : std::vector<fs::path>(fs::directory_iterator(folder_), {}))
        if (entry != installed && (!running || entry != folderOf(*running))) fs::remove_all(entry);
}

void InstalledReleases::refuse(const Release& release) const { writeFile(folder_ / refusedFile, describe(release)); }

bool InstalledReleases::isRefused(const Release& release) const {
    std::error_code noneRefused;
    // Compares the whole description, so the same version with another digest or signature is not
    // refused.
    return fs::exists(folder_ / refusedFile, noneRefused) && readFile(folder_ / refusedFile) == describe(release);
}

std::optional<Version> InstalledReleases::newest() const {
    std::optional<Version> newest;
    std::error_code noneInstalled;
    // An empty optional sorts below any version, so names that do not parse never win, and a
    // missing folder yields an empty result.
    for (const auto& entry : fs::directory_iterator(folder_, noneInstalled))
        newest = std::max(newest, parseVersion(entry.path().filename().string()));
    return newest;
}

fs::path InstalledReleases::programOf(const Version& version) const { return folderOf(version) / programInRelease; }

fs::path InstalledReleases::folderOf(const Version& version) const {
    return folder_ / fmt::format("{}", fmt::join(version, "."));
}

} // namespace toehold
