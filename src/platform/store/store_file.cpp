/*
 * Keeps a snapshot in one SQLite file and copes with damage, a full disk or a lock held elsewhere.
 * Reading checks the contents against a stored checksum and remembers their generation; writing
 * skips a generation that the file already has, and otherwise replaces both tables in one
 * transaction. The helpers report trouble by throwing DatabaseError, which read() and write()
 * catch: damage moves the file aside, other trouble leaves it in place. Both share one connection,
 * which is dropped after a failure and opened again by the next attempt.
 */
#include "store/store_file.h"

#include "core/log.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace toehold {
namespace {

namespace fs = std::filesystem;

struct DatabaseError : std::runtime_error {
    // Extended SQLite codes carry the primary code in their low byte, so the mask lets isDamage()
    // compare primary codes: SQLITE_CORRUPT_INDEX, 779, becomes 11.
    DatabaseError(int code, const char* message) : std::runtime_error(message), code(code & 0xff) {}
    explicit DatabaseError(sqlite3* database) : DatabaseError(sqlite3_errcode(database), sqlite3_errmsg(database)) {}

    /// The contents are at fault, rather than the disk or a lock. Our fixed SQL only fails on a mangled schema.
    bool isDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }

    int code;
};

void execute(sqlite3* database, const std::string& sql) {
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw DatabaseError(database);
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) : database_(database) {
        // A throw here skips the destructor, but SQLite leaves the statement null on failure, so
        // nothing leaks.
        if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) throw DatabaseError(database);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    bool nextRow() {
        const int result = sqlite3_step(statement_);
        if (result != SQLITE_ROW && result != SQLITE_DONE) throw DatabaseError(database_);
        return result == SQLITE_ROW;
    }

    // Binds the arguments to parameters 1, 2 and so on from left to right, steps once, and resets
    // so that the same statement can run again with new values.
    template <class... Arguments> void run(const Arguments&... arguments) {
        int index = 0;
        (bind(++index, arguments), ...);
        nextRow();
        sqlite3_reset(statement_);
    }

    std::int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }

    std::string text(int column) {
        // The text has to be fetched before its length, because fetching may convert the value. A
        // NULL gives an empty string.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes ? std::string(bytes, std::size_t(sqlite3_column_bytes(statement_, column))) : std::string();
    }

    // The value column has no declared type, so SQLite hands back what was bound: a float of 2.0
    // returns as a float, not as an int.
    Snapshot::Value value(int column) {
        switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER: return int(integer(column));
        case SQLITE_FLOAT: return float(sqlite3_column_double(statement_, column));
        default: return text(column);
        }
    }

private:
    void bind(int index, int value) { sqlite3_bind_int(statement_, index, value); }
    void bind(int index, std::int64_t value) { sqlite3_bind_int64(statement_, index, value); }
    void bind(int index, float value) { sqlite3_bind_double(statement_, index, value); }
    void bind(int index, const std::string& value) {
        // SQLITE_STATIC makes no copy, so the string must outlive the step. It does, as run()
        // steps before it returns.
        sqlite3_bind_text(statement_, index, value.data(), int(value.size()), SQLITE_STATIC);
    }

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

/// FNV-1a over the contents: SQLite notices damage to its own structure, but not to our values.
std::int64_t checksum(const Snapshot& snapshot) {
    // The type's index tells an int 1 from the text "1", which print alike. The sum depends on the
    // order of the entries, and changing this format would make files already on disk look
    // damaged.
    std::string text = std::to_string(snapshot.generation);
    for (const auto& [key, value] : snapshot.values)
        std::visit([&](const auto& held) { text += fmt::format("\n{}:{}={}", key, value.index(), held); }, value);
    std::uint32_t hash = 2166136261u;
    for (const unsigned char byte : text) hash = (hash ^ byte) * 16777619u;
    return hash;
}

} // namespace

// sqlite3_close() refuses while a statement is not finalized. The statements are locals, so
// unwinding finalizes them before a catch block resets the connection.
void StoreFile::Close::operator()(sqlite3* database) const { sqlite3_close(database); }

Snapshot StoreFile::read() {
    std::error_code ignored;
    // Opening would create a missing file, so this has to come first.
    if (!fs::exists(path_, ignored)) return {};
    // A full disk has no room for the index that sharing needs. Under an exclusive lock that stays in memory.
    for (const Locking locking : {Locking::Shared, Locking::Exclusive}) {
        try {
            Snapshot snapshot = readChecked(locking);
            generation_ = snapshot.generation;
            return snapshot;
        } catch (const DatabaseError& error) {
            if (error.isDamage()) {
                moveAside(error.what());
                break;
            }
            database_.reset();
            // An empty file has nothing to lose and stays writable. If the size can't be read,
            // file_size() gives its largest value, which counts as not empty.
            if (locking == Locking::Exclusive && fs::file_size(path_, ignored) != 0) {
                offLimits_ = true;
                log::error("{} can't be read and is left as it is: {}", path_.string(), error.what());
            }
        }
    }
    return {};
}

bool StoreFile::write(const Snapshot& snapshot) {
    // Only the numbers are compared. As generation_ starts at 0, a snapshot of generation 0 counts
    // as saved already.
    if (generation_ == snapshot.generation) return true;
    if (offLimits_) return false;
    try {
        if (!database_) connect(Locking::Shared);
        replaceContents(snapshot);
    } catch (const DatabaseError& error) {
        if (error.isDamage()) moveAside(error.what());
        else if (!std::exchange(failing_, true))
            log::error("{} can't be saved, and will be tried again: {}", path_.string(), error.what());
        database_.reset(); // closing rolls the transaction back
        return false;
    }
    if (std::exchange(failing_, false)) log::info("{} is saved again", path_.string());
    // Set after the commit, so a failed write is tried again with the same generation.
    generation_ = snapshot.generation;
    return true;
}

void StoreFile::connect(Locking locking) {
    std::error_code ignored;
    fs::create_directories(path_.parent_path(), ignored);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(path_.c_str(), &opened);
    // SQLite usually hands out a connection even when opening fails. It holds the error message
    // and needs closing, so it gets its owner before the result is checked.
    database_.reset(opened);
    if (result != SQLITE_OK) throw DatabaseError(opened);
    constexpr int patienceMs = 250;
    sqlite3_busy_timeout(opened, patienceMs);
    // The locking mode must come before the first access in WAL mode, or the shared index would
    // already be in use. With NORMAL, a power cut may lose the latest commits but doesn't corrupt
    // the file.
    execute(opened, fmt::format("PRAGMA locking_mode = {}; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL",
                                locking == Locking::Shared ? "NORMAL" : "EXCLUSIVE"));
}

Snapshot StoreFile::readChecked(Locking locking) {
    connect(locking);
    Snapshot snapshot;
    // This statement rests on its first row until the function returns, which keeps one read
    // transaction open. The entries and the seal therefore come from the same state of the file,
    // even if another connection commits in between.
    Statement tables(database_.get(), "SELECT name FROM sqlite_schema");
    if (!tables.nextRow()) return snapshot;

    for (Statement rows(database_.get(), "SELECT key, value FROM entries"); rows.nextRow();)
        snapshot.values[rows.text(0)] = rows.value(1);
    Statement seal(database_.get(), "SELECT generation, checksum FROM seal");
    const bool sealed = seal.nextRow();
    snapshot.generation = seal.integer(0);
    // Reported as corruption so that read() moves the file aside. The generation had to be filled
    // in first, since the checksum covers it.
    if (!sealed || seal.integer(1) != checksum(snapshot)) throw DatabaseError(SQLITE_CORRUPT, "its checksum is wrong");
    return snapshot;
}

// BEGIN IMMEDIATE takes the write lock up front, so waiting for another writer happens before
// anything changes.
void StoreFile::replaceContents(const Snapshot& snapshot) {
    execute(database_.get(), "BEGIN IMMEDIATE;"
                             "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                             "CREATE TABLE IF NOT EXISTS seal (generation INTEGER, checksum INTEGER);"
                             "DELETE FROM entries; DELETE FROM seal");
    Statement insert(database_.get(), "INSERT INTO entries VALUES (?, ?)");
    for (const auto& [key, value] : snapshot.values)
        std::visit([&](const auto& held) { insert.run(key, held); }, value);
    Statement(database_.get(), "INSERT INTO seal VALUES (?, ?)").run(snapshot.generation, checksum(snapshot));
    execute(database_.get(), "COMMIT");
}

void StoreFile::moveAside(const char* reason) {
    // Closing would otherwise fold the log into the damaged file, and we want to keep both as they were found.
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    database_.reset();
    // Forgets the old contents, so that the next snapshot isn't mistaken for one already saved.
    generation_ = 0;

    std::error_code error;
    std::string aside;
    for (int number = 1; aside.empty() || fs::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged-{}", path_.string(), number);
    // The log keeps the name that SQLite looks for beside the moved file. Each call overwrites the
    // error, so a missing log does no harm and the last rename alone decides whether the path is
    // off limits.
    fs::rename(path_.string() + "-wal", aside + "-wal", error);
    fs::remove(path_.string() + "-shm", error);
    fs::rename(path_, aside, error);
    offLimits_ = bool(error);
    log::error("{} is damaged ({}) and {}", path_.string(), reason,
               error ? "can't be moved: " + error.message() : "was moved to " + aside);
}

} // namespace toehold
