/*
 * Takes an exclusive flock on a file in the data folder and returns it as a move-only owner of the
 * descriptor. Take reports its result in an Attempt, and only a successful one carries a lock.
 * Destroying that lock, or moving another into it, closes the descriptor and frees the folder.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gatehold::platform {

DataFolderLock::Attempt DataFolderLock::Take(const std::filesystem::path& folder) {
    Attempt attempt;
    const std::string path = (folder / kFileName).string();
    // O_CLOEXEC keeps the descriptor out of programs started by exec, which would otherwise hold
    // the lock after this process ends.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file another user made may be ours to read only: flock asks for no write access.
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        attempt.error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        return attempt;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) {
            attempt.outcome = Outcome::InUse;
            attempt.error = "the data folder " + folder.string() + " is in use by another process";
        } else {
            attempt.error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
        }
        return attempt;
    }
    attempt.outcome = Outcome::Held;
    attempt.lock = DataFolderLock(fd);
    return attempt;
}

// The source gives up its descriptor, so its destructor does not close the one now owned here.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    // Closing the only descriptor of the open file lets go of its lock.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace gatehold::platform
