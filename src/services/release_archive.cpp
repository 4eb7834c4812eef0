/*
 * Tries a release archive out before it is offered: tar unpacks it into a temporary folder, each
 * listed program is started with --help, and the key in its settings is compared with the one
 * given. The checks run in that order and the first to fail throws, so returning at all means
 * success. Because the programs really run, an archive passes only on a machine that can execute
 * them.
 */
#include "services/release_archive.h"

#include "core/child_process.h"
#include "core/files.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

namespace toehold::services {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::minutes unpackingPatience{5};
constexpr std::chrono::seconds startingPatience{30};

/// A game may start each of them: the game itself, its own services, and a race of its own.
constexpr const char* releasePrograms[] = {"bin/toehold", "bin/toehold-services", "bin/toehold-server"};
/// Where the game reads the key that it takes updates by.
constexpr const char* settingsInRelease = "assets/online.json";

std::string releaseKeyIn(const fs::path& settings) {
    // The last two arguments turn exceptions off, so that bad input yields a discarded value, and
    // let the settings contain comments.
    const auto json = nlohmann::json::parse(readFile(settings), nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error("is not JSON");
    const auto key = json.find("releaseKey");
    // A missing key and one that is not a string both come back empty, which the caller reports
    // apart from an unreadable file.
    return key != json.end() && key->is_string() ? key->get<std::string>() : "";
}

} // namespace

void checkRelease(const fs::path& archive, const std::string& publicKey) {
    const std::string name = archive.filename().string();
    const auto refuse = [&](const std::string& reason) {
        return std::runtime_error(fmt::format("{} is not a release: {}", name, reason));
    };

    const TemporaryFolder unpacked;
    // Without --no-same-owner, tar run as root would give the files to the owners recorded in the
    // archive.
    ChildProcess tar("tar",
                     {"--extract", "--no-same-owner", "--file", fs::absolute(archive), "--directory", unpacked.path()});
    if (tar.wait(unpackingPatience) != 0) throw refuse("tar cannot unpack it");

    if (!fs::is_directory(unpacked.path() / "assets")) throw refuse("it holds no assets/ folder");
    for (const char* program : releasePrograms) {
        const fs::path path = unpacked.path() / program;
        // A directory can pass the X_OK test too, so the path must also be a regular file.
        if (access(path.c_str(), X_OK) != 0 || !fs::is_regular_file(path))
            throw refuse(fmt::format("it holds no program {}", program));
        std::optional<int> exitCode;
        try {
            exitCode = ChildProcess(path, {"--help"}).wait(startingPatience);
        } catch (const std::system_error& error) {
            throw refuse(fmt::format("{} does not start: {}", program, error.what()));
        }
        // An empty exitCode, from a program still running when the patience ends, also differs
        // from 0 and is refused here.
        if (exitCode != 0)
            throw refuse(fmt::format("{} does not run on this machine ({})", program,
                                     exitCode ? fmt::format("it ends with {}", *exitCode) : "it does not end"));
    }

    std::string carried;
    try {
        carried = releaseKeyIn(unpacked.path() / settingsInRelease);
    } catch (const std::exception& error) {
        throw refuse(fmt::format("its {} cannot be read: {}", settingsInRelease, error.what()));
    }
    if (carried.empty())
        throw refuse(fmt::format("its {} has no releaseKey, so a game that installed it would take no later update",
                                 settingsInRelease));
    // The keys are compared as text, so another spelling of the same key is refused. Either the
    // archive or the signing key may be the wrong one, so the message names both.
    if (carried != publicKey)
        throw std::runtime_error(fmt::format(
            "{} carries the releaseKey {} in {}, but the key given to sign it is {}: a game that installed it would "
            "refuse every later update signed with this key, so put this key's public half in the release or sign "
            "with the key it names",
            name, carried, settingsInRelease, publicKey));
}

} // namespace toehold::services
