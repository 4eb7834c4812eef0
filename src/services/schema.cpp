/*
 * Lays out the tables with statements that can be run again on a database that already has them.
 * createSchema() runs the list in one transaction, then gives an older tickets table its missing
 * column, and only then indexes that column. holdsSchema() changes nothing and merely probes for
 * three of the tables.
 */
#include "services/schema.h"

#include "services/database.h"

#include <string>

namespace toehold::services {

// Times are milliseconds since 1970. The columns beside a document's body are copies of its fields, for the indexes
// that collections.cpp lists.
constexpr const char* statements[] = {
    "CREATE TABLE IF NOT EXISTS challenges (challenge TEXT PRIMARY KEY, expires BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS challenges_by_expiry ON challenges (expires)",

    R"(CREATE TABLE IF NOT EXISTS sessions (
        token_digest TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires BIGINT NOT NULL))",
    "CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires)",

    R"(CREATE TABLE IF NOT EXISTS profiles (
        id TEXT PRIMARY KEY, body TEXT NOT NULL, stamp TEXT NOT NULL,
        lbversion BIGINT, speedrun BIGINT, multiplayerwin BIGINT))",
    "CREATE INDEX IF NOT EXISTS profiles_by_time ON profiles (lbversion, speedrun, id)",
    "CREATE INDEX IF NOT EXISTS profiles_by_wins ON profiles (multiplayerwin DESC, id)",

    "CREATE TABLE IF NOT EXISTS settings (id TEXT PRIMARY KEY, body TEXT NOT NULL, stamp TEXT NOT NULL)",
    R"(INSERT INTO settings (id, body, stamp) VALUES ('setting', '{"Maintenance":false}', '')
        ON CONFLICT DO NOTHING)",

    R"(CREATE TABLE IF NOT EXISTS releases (
        version TEXT NOT NULL, size BIGINT NOT NULL, digest TEXT PRIMARY KEY, signature TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS release_blocks (
        digest TEXT NOT NULL, start BIGINT NOT NULL, hex TEXT NOT NULL, PRIMARY KEY (digest, start)))",

    R"(CREATE TABLE IF NOT EXISTS matches (
        id TEXT PRIMARY KEY, queue TEXT NOT NULL, lobby_open BIGINT NOT NULL, created BIGINT NOT NULL,
        expires BIGINT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS tickets (
        id TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE, client TEXT NOT NULL DEFAULT '', queue TEXT NOT NULL,
        state TEXT NOT NULL,
        created BIGINT NOT NULL, polled BIGINT NOT NULL, match_id TEXT NOT NULL DEFAULT '',
        address TEXT NOT NULL DEFAULT '', port BIGINT NOT NULL DEFAULT 0, pass TEXT NOT NULL DEFAULT ''))",
    "CREATE INDEX IF NOT EXISTS tickets_by_match ON tickets (match_id)",
};

namespace {

/// Tickets from before they kept the address that they came from get the column. Another instance may add it at the
/// same time.
void addTicketClients(Database& database) {
    // The condition matches no row, but the database must still resolve the column's name, so a
    // missing column shows as an error. Any other DatabaseError reads as a missing column too.
    const auto hasColumn = [&] {
        try {
            database.selectValue<std::string>("SELECT client FROM tickets WHERE 0 = 1");
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    };
    if (hasColumn()) return;
    try {
        // The default fills the tickets that already exist, which NOT NULL requires.
        database.execute("ALTER TABLE tickets ADD COLUMN client TEXT NOT NULL DEFAULT ''");
    } catch (const DatabaseError&) {
        // If another instance added the column after the first probe, ALTER TABLE fails though the
        // goal is reached. Otherwise this rethrows the error of ALTER TABLE, not that of the
        // probe.
        if (!hasColumn()) throw;
    }
}

} // namespace

void createSchema(Database& database) {
    database.transaction([](Sql& sql) {
        // The order of the list counts: an index or INSERT needs its table first. The INSERT
        // leaves an existing row alone, so another run doesn't reset Maintenance to false.
        for (const char* statement : statements) sql.execute(statement);
    });
    // Stays outside the transaction because its probe may fail, and in some databases a failed
    // statement spoils the whole transaction.
    addTicketClients(database);
    // Cannot join the list: on an older tickets table, CREATE TABLE IF NOT EXISTS adds no column,
    // and this index would fail.
    database.execute("CREATE INDEX IF NOT EXISTS tickets_by_client ON tickets (client)");
}

bool holdsSchema(Database& database) try {
    // COUNT gives a row even when nothing matches, so an empty table passes and only an error
    // leads to false.
    for (const char* table : {"settings", "releases", "release_blocks"})
        database.selectValue<std::int64_t>(std::string("SELECT COUNT(*) FROM ") + table + " WHERE 0 = 1");
    return true;
} catch (const DatabaseError&) {
    return false;
}

} // namespace toehold::services
