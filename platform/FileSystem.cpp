#include "platform/FileSystem.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gatehold::platform {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closing can report a write the disk refused, so a writer must see its result.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes a finished rename survive a power cut; where the folder cannot be synced the file
// itself already is, so a failure here is not worth failing the write for.
void SyncFolder(const fs::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) ::fsync(dir.Get());
}

fs::path TemporaryPathFor(const fs::path& path) {
    // Unique across the threads of this process and across processes sharing the folder.
    static std::atomic<uint64_t> counter{0};
    fs::path temporary = path;
    temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1));
    return temporary;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0')
        return found->pw_dir;
    return {};
}

}  // namespace

std::optional<std::string> FileSystem::ReadFile(const fs::path& path) {
    std::string error;
    return ReadFile(path, error);
}

std::optional<std::string> FileSystem::ReadFile(const fs::path& path, std::string& error) {
    error.clear();
    const auto fail = [&](std::string what) -> std::optional<std::string> {
        error = std::move(what);
        Log::Error(fmt::format("Cannot read {}: {}", path.string(), error));
        return std::nullopt;
    };
    // Non-blocking, so that a pipe put where a file should be cannot stall the open; for a
    // regular file the flag changes nothing.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid()) {
        const int code = errno;
        if (code == ENOENT) return std::nullopt;
        return fail(ErrnoText(code));
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) return fail(ErrnoText(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    std::string bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail(ErrnoText(errno));
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    return bytes;
}

bool FileSystem::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    const FileWrite file{path, bytes};
    return WriteFilesAtomic({&file, 1})[0];
}

namespace {

// One file of a batch on its way in: its temporary file is open (or written and closed) until
// the rename.
struct StagedFile {
    const fs::path* path = nullptr;
    fs::path folder;
    fs::path temporary;
    FileDescriptor file{-1};
    bool ok = false;

    // Logs, closes and removes the temporary file: whatever is at `path` stays as it was.
    void Fail(const char* step, int error) {
        Log::Error(fmt::format("Cannot write {}: {} failed: {}", path->string(), step, ErrnoText(error)));
        if (file.Valid()) file.Close();
        ::unlink(temporary.c_str());
        ok = false;
    }
};

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// Creates the folder where needed and writes the temporary file, leaving it open for the sync.
void Stage(StagedFile& staged, std::string_view bytes, const fs::path* readyFolder) {
    const fs::path& path = *staged.path;
    if (!path.has_filename()) {
        Log::Error(fmt::format("Cannot write {}: not a file name", path.string()));
        return;
    }
    staged.folder = FolderOf(path);
    if (readyFolder == nullptr || *readyFolder != staged.folder) {
        std::error_code ec;
        fs::create_directories(staged.folder, ec);
        if (ec) {
            Log::Error(fmt::format("Cannot write {}: cannot create folder {}: {}", path.string(), staged.folder.string(),
                                   ec.message()));
            return;
        }
    }
    staged.temporary = TemporaryPathFor(path);
    staged.file = FileDescriptor(::open(staged.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!staged.file.Valid()) {
        Log::Error(fmt::format("Cannot write {}: cannot create {}: {}", path.string(), staged.temporary.string(),
                               ErrnoText(errno)));
        return;
    }
    staged.ok = true;
    // A replaced file keeps the permissions someone gave it.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(staged.file.Get(), old.st_mode & 07777);
    if (!WriteAll(staged.file.Get(), bytes)) return staged.Fail("write", errno);
    // Starts the disk on this file now, so that the syncs that follow wait for all the files
    // of the batch at once rather than for each in turn; only a hint, the sync decides.
    ::sync_file_range(staged.file.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
}

}  // namespace

std::vector<bool> FileSystem::WriteFilesAtomic(std::span<const FileWrite> files) {
    std::vector<StagedFile> staged(files.size());
    const fs::path* readyFolder = nullptr;
    for (size_t i = 0; i < files.size(); ++i) {
        staged[i].path = &files[i].path;
        Stage(staged[i], files[i].bytes, readyFolder);
        if (staged[i].ok) readyFolder = &staged[i].folder;
    }
    // Every file's bytes are on the disk before any of them takes its place, so no rename can
    // ever show a torn file.
    for (StagedFile& file : staged) {
        if (!file.ok) continue;
        if (::fsync(file.file.Get()) != 0) file.Fail("fsync", errno);
        else if (file.file.Close() != 0) file.Fail("close", errno);
    }
    for (StagedFile& file : staged)
        if (file.ok && ::rename(file.temporary.c_str(), file.path->c_str()) != 0) file.Fail("rename", errno);
    // Makes the renames survive a power cut, each folder once.
    std::vector<const fs::path*> synced;
    for (const StagedFile& file : staged) {
        if (!file.ok) continue;
        if (std::any_of(synced.begin(), synced.end(), [&](const fs::path* done) { return *done == file.folder; })) continue;
        SyncFolder(file.folder);
        synced.push_back(&file.folder);
    }
    std::vector<bool> written(staged.size());
    for (size_t i = 0; i < staged.size(); ++i) written[i] = staged[i].ok;
    return written;
}

namespace {

// Renames without replacing: a file another process moved aside a moment ago is never
// overwritten; file systems without no-replace renaming get a check first. 0 or an errno.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec)) || ec.value() == ENAMETOOLONG) return ec ? ec.value() : EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<fs::path> FileSystem::MoveAside(const fs::path& path, std::string_view stamp) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        Log::Error(fmt::format("Cannot move {} aside: {}", path.string(), ec ? ec.message() : "it does not exist"));
        return std::nullopt;
    }
    const std::string name = path.filename().string();
    const auto longName = [&](int n) {
        fs::path target = path;
        if (stamp.empty()) target += fmt::format(".corrupt-{}", n);
        else if (n == 0) target += fmt::format(".corrupt-{}", stamp);
        else target += fmt::format(".corrupt-{}-{}", stamp, n);
        return target;
    };
    // No longer than the file's own name, so it fits wherever the file itself does.
    const auto shortName = [&](int n) {
        const std::string tail = fmt::format("~{}", n);
        const size_t keep = name.size() > tail.size() ? name.size() - tail.size() : 0;
        return path.parent_path() / (name.substr(0, keep) + tail);
    };
    constexpr int kMaxAttempts = 10'000;
    bool tooLong = false;
    for (int n = stamp.empty() ? 1 : 0; n <= kMaxAttempts; ++n) {
        const fs::path target = tooLong ? shortName(std::max(n, 1)) : longName(n);
        const int result = RenameNoReplace(path, target);
        if (result == 0) return target;
        if (result == EEXIST) continue;
        if (result == ENAMETOOLONG && !tooLong) {
            tooLong = true;
            n = 0;
            continue;
        }
        Log::Error(fmt::format("Cannot move {} aside to {}: {}", path.string(), target.string(), ErrnoText(result)));
        return std::nullopt;
    }
    Log::Error(fmt::format("Cannot move {} aside: no free name among {} tries", path.string(), kMaxAttempts));
    return std::nullopt;
}

fs::path FileSystem::DataFolderOr(const std::string& chosen) { return chosen.empty() ? DefaultDataFolder() : fs::path(chosen); }

fs::path FileSystem::DefaultDataFolder() {
    // The base-directory rules say a relative value is to be ignored, not resolved.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        if (fs::path(data).is_absolute()) return fs::path(data) / "gatehold";
    }
    if (fs::path home = HomeFolder(); !home.empty()) return home / ".local" / "share" / "gatehold";
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    Log::Warning("No home folder is known; keeping data in the current folder");
    return here / "gatehold";
}

bool FileSystem::EnsureFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (!ec && fs::is_directory(path, ec)) return true;
    Log::Error(fmt::format("Cannot create folder {}: {}", path.string(),
                           ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

}  // namespace gatehold::platform
