/*
 * Keeps one release in the database, its archive cut into hex blocks keyed by digest and start
 * offset. publish() checks the archive, writes the blocks one at a time, signs, and then swaps the
 * releases row in a single transaction; latest() returns that row, and readFrom() serves blocks by
 * its digest. Blocks left by an interrupted publish() are not offered, and a later publish() or
 * withdraw() clears them or takes them up.
 */
#include "services/releases.h"

#include "services/database.h"
#include "services/release_archive.h"
#include "signing/signing.h"

#include <fstream>

namespace toehold::services {

// publish() and readFrom() must agree on this: with another size, readFrom() would look for starts
// that stored blocks don't have.
constexpr std::int64_t blockSize = 256 * 1024;

Release Releases::publish(const std::string& version, const std::filesystem::path& archive, const KeyPair& key) {
    if (!parseVersion(version)) throw std::runtime_error("a version looks like 1.2.0");
    Release release{version, 0, digestOfFile(archive), {}};
    if (release.digest.empty() || std::filesystem::is_empty(archive))
        throw std::runtime_error("cannot read an archive from " + archive.string());
    // Comes before the first write, so a refused archive leaves the current offer as it was.
    checkRelease(archive, key.publicKey());

    // The blocks go in one by one and are offered only at the end: one long transaction would stall matchmaking.
    std::ifstream in(archive, std::ios::binary);
    std::string block(blockSize, '\0');
    // A short last read fails but still has a count, so it is stored too: 614400 bytes give starts
    // 0, 262144 and 524288, the last with 90112 bytes. The growing size serves as the next start.
    for (; in.read(block.data(), blockSize) || in.gcount() > 0; release.size += in.gcount())
        database_.execute("INSERT INTO release_blocks (digest, start, hex) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                          {release.digest, release.size, toHex({block.data(), std::size_t(in.gcount())})});
    // Has to follow the loop, since release.size is complete only now.
    release.signature = key.sign(release.statement());

    database_.transaction([&](Sql& sql) {
        sql.execute("DELETE FROM releases");
        sql.execute("DELETE FROM release_blocks WHERE digest <> ?", {release.digest});
        sql.execute("INSERT INTO releases (version, size, digest, signature) VALUES (?, ?, ?, ?)",
                    {release.version, release.size, release.digest, release.signature});
    });
    return release;
}

void Releases::withdraw() {
    database_.transaction([](Sql& sql) {
        sql.execute("DELETE FROM releases");
        sql.execute("DELETE FROM release_blocks");
    });
}

std::optional<Release> Releases::latest() {
    const auto rows = database_.select<std::string, std::int64_t, std::string, std::string>(
        "SELECT version, size, digest, signature FROM releases");
    if (rows.empty()) return std::nullopt;
    const auto& [version, size, digest, signature] = rows.front();
    return Release{version, size, digest, signature};
}

std::string Releases::readFrom(const std::string& digest, std::int64_t start) {
    // For start 300000 this is 37856: the block at 262144 is fetched and its first 37856 bytes are
    // cut off.
    const std::int64_t skipped = start % blockSize;
    const auto hex = database_.selectValue<std::string>("SELECT hex FROM release_blocks WHERE digest = ? AND start = ?",
                                                        {digest, start - skipped});
    return fromHex(hex.value_or("")).value_or("").erase(0, std::size_t(skipped));
}

} // namespace toehold::services
