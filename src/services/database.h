#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace soci {
class session;
}

namespace toehold::services {

/// The database failed. The text never holds a statement's values.
struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The values for a statement's question marks, in order. Outside input reaches SQL in no other way.
using Parameters = std::vector<std::variant<std::nullptr_t, std::int64_t, std::string>>;

/// Runs statements that SQLite and PostgreSQL both understand.
class Sql {
public:
    virtual ~Sql() = default;

    /// Returns the number of rows changed.
    std::int64_t execute(const std::string& statement, const Parameters& parameters = {}) {
        return run(statement, parameters, 0).changedRows;
    }

    /// Each column is read as a std::string or a std::int64_t.
    template <class... Columns>
    std::vector<std::tuple<Columns...>> select(const std::string& statement, const Parameters& parameters = {}) {
        std::vector<std::string> cells = run(statement, parameters, sizeof...(Columns)).cells;
        std::vector<std::tuple<Columns...>> rows;
        for (auto cell = cells.begin(); cell != cells.end();)
            rows.push_back(std::tuple<Columns...>{read<Columns>(std::move(*cell++))...});
        return rows;
    }

    /// The single column of the first row, when there is one.
    template <class Column>
    std::optional<Column> selectValue(const std::string& statement, const Parameters& parameters = {}) {
        auto rows = select<Column>(statement, parameters);
        return rows.empty() ? std::nullopt : std::optional(std::move(std::get<0>(rows.front())));
    }

protected:
    struct Outcome {
        std::vector<std::string> cells; ///< row after row
        std::int64_t changedRows = 0;
    };
    virtual Outcome run(const std::string& statement, const Parameters& parameters, std::size_t columns) = 0;

private:
    template <class Column> static Column read(std::string cell) {
        if constexpr (std::is_same_v<Column, std::string>) return cell;
        else return std::stoll(cell);
    }
};

/// A pool of connections, for any thread. A statement outside a transaction is durable when it returns.
class Database final : public Sql {
public:
    /// An address whose data last only as long as the `Database`.
    static constexpr const char* inMemory = "sqlite::memory:";

    /// Whether opening a SQLite file that is not there makes a new one. A PostgreSQL database is never made.
    enum class Opening { orCreating, onlyExisting };

    /// `address` is "sqlite:PATH", or for PostgreSQL any connection string that libpq reads: a postgresql:// URI or
    /// key=value pairs. Throws DatabaseError.
    explicit Database(std::string address, Opening opening = Opening::orCreating);
    ~Database() override;

    /// Runs `work` whole or not at all, and while no other transaction of any instance runs.
    void transaction(const std::function<void(Sql&)>& work);

private:
    class Connection;

    Outcome run(const std::string& statement, const Parameters& parameters, std::size_t columns) override;
    void withConnection(const std::function<void(Connection&)>& work);

    std::string address_;
    bool isSqlite_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int lent_ = 0;
};

} // namespace toehold::services
