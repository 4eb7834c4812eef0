/*
 * Holds an exclusive `flock` on a file in the data folder for as long as the object lives. The
 * descriptor has to stay open, since closing it gives the lock up.
 */
#include "data/folder_lock.h"

#include "core/log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace toehold {

namespace {

constexpr const char* lockFile = "in-use.lock";

} // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code seenWhenOpening;
    std::filesystem::create_directories(folder, seenWhenOpening);
    const std::filesystem::path path = folder / lockFile;
    // Close-on-exec, so that an update that takes over the process can take the folder anew.
    file_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file_ < 0) {
        log::warn("{} can't be opened, so nothing keeps another copy of the game out: {}", path.string(),
                  std::strerror(errno));
        return;
    }
    if (flock(file_, LOCK_EX | LOCK_NB) == 0) return;
    // `EWOULDBLOCK` means that another holder has the lock; any other error still counts as having
    // the folder.
    held_ = errno != EWOULDBLOCK;
    if (held_) log::warn("{} can't be locked: {}", path.string(), std::strerror(errno));
    close(file_);
    file_ = -1;
}

FolderLock::~FolderLock() {
    if (file_ >= 0) close(file_);
}

} // namespace toehold
