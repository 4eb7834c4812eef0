#pragma once

#include "store/snapshot.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace toehold {

class StoreFile;

/// Small values that outlast the game. Reads and writes touch memory alone; `commit` saves them together.
/// Until `open` is called nothing is saved at all, which suits servers and tests.
class Store {
public:
    Store();
    ~Store(); ///< commits

    /// Loads `file`, and saves there from now on. A spare copy beside it stands in should either be damaged.
    void open(const std::filesystem::path& file);
    /// Commits, then goes back to being empty and in memory.
    void close();

    // A key that is missing, or holds another type, yields the fallback.
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    bool has(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    void erase(std::string_view key);
    void clear();

    /// Saves all changes since the last commit, or none of them. False while the changes are still only in memory.
    bool commit();

private:
    template <class T> T get(std::string_view key, T fallback) const;
    void set(std::string_view key, Snapshot::Value value);

    Snapshot snapshot_;
    bool changed_ = false;
    std::vector<std::unique_ptr<StoreFile>> files_;
};

/// The store of this process. It commits at the end of every frame, which is also what retries on a full disk.
Store& store();

} // namespace toehold
