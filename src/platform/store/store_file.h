#pragma once

#include "store/snapshot.h"

#include <filesystem>
#include <memory>

struct sqlite3;

namespace toehold {

/// One SQLite file that holds a snapshot. Its faults are logged, never thrown.
class StoreFile {
public:
    explicit StoreFile(std::filesystem::path path) : path_(std::move(path)) {}

    /// What the file holds: nothing when it is new or can't be read. A damaged file is moved aside.
    Snapshot read();

    /// Replaces the contents in one transaction, unless the file has this generation already.
    bool write(const Snapshot& snapshot);

    bool isOffLimits() const { return offLimits_; }

private:
    enum class Locking { Shared, Exclusive };
    struct Close {
        void operator()(sqlite3* database) const;
    };

    void connect(Locking locking);
    Snapshot readChecked(Locking locking);
    void replaceContents(const Snapshot& snapshot);
    void moveAside(const char* reason);

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, Close> database_;
    std::int64_t generation_ = 0;
    bool offLimits_ = false; ///< it may hold values that we never saw, so it must not be overwritten
    bool failing_ = false;   ///< keeps a full disk to one line in the log
};

} // namespace toehold
