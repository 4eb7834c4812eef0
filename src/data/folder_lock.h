#pragma once

#include <filesystem>

namespace toehold {

/// Keeps a second copy of the game out of a data folder while this one plays from it. The lock goes with the
/// process, however that ends, and is not handed on to the programs that the game starts.
class FolderLock {
public:
    /// Takes the folder unless another copy has it. A folder that can't hold the lock's file is taken all the same:
    /// a full disk must not keep its player out.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// False when another copy of the game holds the folder.
    bool isHeld() const { return held_; }

private:
    int file_ = -1;
    bool held_ = true;
};

} // namespace toehold
