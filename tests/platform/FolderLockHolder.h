#pragma once
// Another process holding a data folder's lock as a running program does: a child that takes the
// lock, says so through a pipe and keeps it until it is told to let go or is killed. The child
// makes only calls that are safe after a fork, since the test process runs threads of its own.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/DataFolderLock.h"

namespace gatehold::test {

class FolderLockHolder {
public:
    explicit FolderLockHolder(const std::filesystem::path& folder) {
        const std::string path = (folder / platform::DataFolderLock::kFileName).string();
        int ready[2], release[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            (void)!::write(ready[1], &held, 1);
            char none;
            while (::read(release[0], &none, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char held = 0;
        ssize_t n;
        while ((n = ::read(ready[0], &held, 1)) < 0 && errno == EINTR) {
        }
        held_ = pid_ > 0 && n == 1 && held == 1;
        ::close(ready[0]);
    }
    ~FolderLockHolder() { Kill(); }
    FolderLockHolder(const FolderLockHolder&) = delete;
    FolderLockHolder& operator=(const FolderLockHolder&) = delete;

    // Whether the child took the lock.
    bool Held() const { return held_; }
    // The child lets go of the lock and ends, as a program that finishes does.
    void LetGo() { End(false); }
    // The child is killed while it holds the lock.
    void Kill() { End(true); }

private:
    void End(bool kill) {
        if (pid_ <= 0) return;
        if (kill) ::kill(pid_, SIGKILL);
        ::close(release_);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};

// Whether another process could take the folder's lock now; asked from a child of its own.
inline bool AnotherProcessCouldLock(const std::filesystem::path& folder) {
    const std::string path = (folder / platform::DataFolderLock::kFileName).string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace gatehold::test
