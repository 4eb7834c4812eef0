#include "services/database.h"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <thread>

namespace toehold::services {

namespace {

constexpr std::string_view sqliteScheme = "sqlite:";
constexpr int sqliteConnections = 1; // SQLite takes one writer at a time, and queueing here is fairer than its retries
constexpr int postgresConnections = 16;

std::string withNamedPlaceholders(const std::string& statement) {
    std::string named;
    int count = 0;
    for (const char c : statement) named += c == '?' ? ":p" + std::to_string(++count) : std::string(1, c);
    return named;
}

/// SOCI's own text quotes the statement's values, which must stay out of the log, and libpq's has several lines.
DatabaseError describe(const soci::soci_error& error) {
    std::string text = error.get_error_message();
    std::ranges::replace(text, '\n', ' ');
    return DatabaseError(text);
}

std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') encoded += static_cast<char>(c);
        else encoded += fmt::format("%{:02X}", c);
    }
    return encoded;
}

/// SOCI splits a connection string at every space and glues key=value pairs back together, which spoils a URI without
/// a query and any quoted value. So libpq reads the address here, in any of its forms, and SOCI gets it back as a URI
/// whose every value sits percent-encoded in the query, which comes through whole.
std::string postgresAddress(const std::string& address) {
    char* error = nullptr;
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(address.c_str(), &error),
                                                                               PQconninfoFree);
    if (!options) {
        std::string reason = error ? error : "libpq is out of memory";
        PQfreemem(error);
        while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
        throw DatabaseError("the database must be given as sqlite:PATH, or as PostgreSQL's postgresql://... or "
                            "key=value: " +
                            reason);
    }
    // The host's own application_name, if any, comes later and wins.
    std::string uri = "postgresql://?fallback_application_name=toehold-services";
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option)
        if (option->val) uri += fmt::format("&{}={}", option->keyword, percentEncoded(option->val));
    return uri;
}

} // namespace

class Database::Connection final : public Sql {
public:
    Connection(const std::string& address, bool isSqlite) try {
        if (isSqlite) {
            session_.open(*soci::factory_sqlite3(), "timeout=20 db=\"" + address.substr(sqliteScheme.size()) + '"');
            useWriteAheadLog();
            execute("PRAGMA synchronous = FULL");
        } else {
            session_.open(*soci::factory_postgresql(), address);
            execute("SET client_min_messages = warning");
            // An instance that hangs inside a transaction must not hold up the others for good.
            execute("SET idle_in_transaction_session_timeout = '30s'");
        }
    } catch (const soci::soci_error& error) {
        throw describe(error);
    }

    Outcome run(const std::string& text, const Parameters& parameters, std::size_t columns) override try {
        soci::statement statement(session_);
        std::vector<soci::indicator> nulls(parameters.size(), soci::i_null);
        const std::string nothing;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (const auto* number = std::get_if<std::int64_t>(&parameters[i])) statement.exchange(soci::use(*number));
            else if (const auto* string = std::get_if<std::string>(&parameters[i]))
                statement.exchange(soci::use(*string));
            else statement.exchange(soci::use(nothing, nulls[i]));
        }
        std::vector<std::string> row(columns);
        for (std::string& cell : row) statement.exchange(soci::into(cell));
        statement.alloc();
        statement.prepare(withNamedPlaceholders(text), soci::details::st_one_time_query);
        statement.define_and_bind();

        Outcome outcome;
        for (bool found = statement.execute(true); found && columns > 0; found = statement.fetch())
            outcome.cells.insert(outcome.cells.end(), row.begin(), row.end());
        if (columns == 0) outcome.changedRows = statement.get_affected_rows();
        return outcome;
    } catch (const soci::soci_error& error) {
        throw describe(error);
    }

    /// Does nothing outside a transaction.
    void rollBack() try { execute("ROLLBACK"); } catch (const DatabaseError&) {
    }

private:
    /// The switch does not wait for a lock by itself, and two instances may open a new file together.
    void useWriteAheadLog() {
        for (int triesLeft = 100;; --triesLeft) {
            try {
                selectValue<std::string>("PRAGMA journal_mode = WAL");
                return;
            } catch (const DatabaseError& error) {
                if (triesLeft == 0 || std::string_view(error.what()).find("locked") == std::string_view::npos) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
    }

    soci::session session_;
};

Database::Database(std::string address, Opening opening)
    : address_(std::move(address)), isSqlite_(address_.starts_with(sqliteScheme)) {
    if (address_.empty()) throw DatabaseError("no database was given"); // libpq would take its defaults
    if (!isSqlite_) address_ = postgresAddress(address_);
    else if (address_ == sqliteScheme) throw DatabaseError("the database must be given as sqlite:PATH");
    else if (const std::filesystem::path file = address_.substr(sqliteScheme.size());
             opening == Opening::onlyExisting && address_ != inMemory && !std::filesystem::is_regular_file(file))
        throw DatabaseError("there is no database at " + std::filesystem::absolute(file).string());
    idle_.push_back(std::make_unique<Connection>(address_, isSqlite_));
}

Database::~Database() = default;

void Database::transaction(const std::function<void(Sql&)>& work) {
    withConnection([&](Connection& connection) {
        connection.execute(isSqlite_ ? "BEGIN IMMEDIATE" : "BEGIN");
        if (!isSqlite_) connection.selectValue<std::string>("SELECT pg_advisory_xact_lock(1)");
        work(connection);
        connection.execute("COMMIT");
    });
}

Sql::Outcome Database::run(const std::string& statement, const Parameters& parameters, std::size_t columns) {
    Outcome outcome;
    withConnection([&](Connection& connection) { outcome = connection.run(statement, parameters, columns); });
    return outcome;
}

void Database::withConnection(const std::function<void(Connection&)>& work) {
    std::unique_ptr<Connection> connection;
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return lent_ < (isSqlite_ ? sqliteConnections : postgresConnections); });
    ++lent_;
    if (!idle_.empty()) {
        connection = std::move(idle_.back());
        idle_.pop_back();
    }
    lock.unlock();

    std::exception_ptr failure;
    try {
        if (!connection) connection = std::make_unique<Connection>(address_, isSqlite_);
        work(*connection);
    } catch (...) {
        failure = std::current_exception();
        if (address_ == inMemory) connection->rollBack(); // its data would go with it
        else connection.reset();                          // rolls an open transaction back
    }

    lock.lock();
    --lent_;
    if (connection) idle_.push_back(std::move(connection));
    else idle_.clear(); // after a restart of the database the others are dead too
    returned_.notify_one();
    if (failure) std::rethrow_exception(failure);
}

} // namespace toehold::services
