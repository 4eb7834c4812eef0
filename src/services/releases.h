#pragma once

#include "signing/release.h"

#include <filesystem>

namespace toehold {
class KeyPair;
}

namespace toehold::services {

class Database;

/// The one release on offer. Its archive lies in the database in blocks, so that every instance can serve it.
class Releases {
public:
    explicit Releases(Database& database) : database_(database) {}

    /// Signs the archive and offers it in place of any earlier release. The key itself is not stored.
    Release publish(const std::string& version, const std::filesystem::path& archive, const KeyPair& key);
    void withdraw();

    std::optional<Release> latest();
    /// The archive from `start` to the end of that block; empty when the release is no longer on offer.
    std::string readFrom(const std::string& digest, std::int64_t start);

private:
    Database& database_;
};

} // namespace toehold::services
