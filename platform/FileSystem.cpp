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

// rename(2) by another name: the call names the file it replaces as well as the one it moves,
// so whoever watches the calls on a save file's path (a tracer's path filter) sees it.
int RenameOver(const char* from, const char* to) { return ::renameat(AT_FDCWD, from, AT_FDCWD, to); }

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
// With `early`, a folder where the file goes fails the file now rather than
// at its rename.
void Stage(StagedFile& staged, std::string_view bytes, const fs::path* readyFolder, bool early = false) {
    const fs::path& path = *staged.path;
    if (!path.has_filename()) {
        Log::Error(fmt::format("Cannot write {}: not a file name", path.string()));
        return;
    }
    if (struct stat there {}; early && ::lstat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) {
        Log::Error(fmt::format("Cannot write {}: a folder is in its place", path.string()));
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
        if (file.ok && RenameOver(file.temporary.c_str(), file.path->c_str()) != 0) file.Fail("rename", errno);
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

constexpr std::string_view kCommitHeader = "gatehold commit 1";
constexpr std::string_view kCommitEnd = "end";

struct CommitEntry {
    std::string temporary;
    std::string target;
};

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is one of the temporary files TemporaryPathFor gives `target`:
// "<target>.tmp-<pid>-<n>".
bool IsTemporaryOf(std::string_view name, std::string_view target) {
    constexpr std::string_view kMark = ".tmp-";
    if (name.size() <= target.size() + kMark.size() || name.substr(0, target.size()) != target ||
        name.substr(target.size(), kMark.size()) != kMark)
        return false;
    const std::string_view rest = name.substr(target.size() + kMark.size());
    const size_t dash = rest.find('-');
    return dash != std::string_view::npos && AllDigits(rest.substr(0, dash)) && AllDigits(rest.substr(dash + 1));
}

// A plain name of a file in the record's own folder: a record can never reach outside it.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0\t\n", 4)) == std::string_view::npos;
}

std::string CommitText(const std::vector<CommitEntry>& entries) {
    std::string text(kCommitHeader);
    text += '\n';
    for (const CommitEntry& entry : entries) text += entry.temporary + '\t' + entry.target + '\n';
    text += kCommitEnd;
    text += '\n';
    return text;
}

// The entries of a whole record; nullopt, with the reason, for anything else.
std::optional<std::vector<CommitEntry>> ParseCommit(std::string_view text, std::string& error) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            error = "its last line is cut short";
            return std::nullopt;
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.empty() || lines.front() != kCommitHeader) {
        error = "it does not start as a commit record";
        return std::nullopt;
    }
    if (lines.size() < 3 || lines.back() != kCommitEnd) {
        error = "it does not end as a commit record";
        return std::nullopt;
    }
    std::vector<CommitEntry> entries;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t tab = line.find('\t');
        const std::string_view temporary = line.substr(0, tab);
        const std::string_view target = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
        if (!IsPlainName(temporary) || !IsPlainName(target) || !IsTemporaryOf(temporary, target)) {
            error = fmt::format("line {} does not name a temporary file and its target", i + 1);
            return std::nullopt;
        }
        entries.push_back({std::string(temporary), std::string(target)});
    }
    return entries;
}

// Renames each entry's temporary file into place; one already renamed is skipped. How many
// were renamed; the failures go to `problems`.
size_t RollForward(const fs::path& folder, const std::vector<CommitEntry>& entries, std::vector<std::string>& problems) {
    size_t renamed = 0;
    for (const CommitEntry& entry : entries) {
        const fs::path temporary = folder / entry.temporary;
        const fs::path target = folder / entry.target;
        struct stat info {};
        if (::lstat(temporary.c_str(), &info) != 0) {
            if (errno == ENOENT) continue;
            problems.push_back(fmt::format("cannot look at {}: {}", temporary.string(), ErrnoText(errno)));
        } else if (!S_ISREG(info.st_mode)) {
            problems.push_back(fmt::format("{} is not a file", temporary.string()));
        } else if (RenameOver(temporary.c_str(), target.c_str()) != 0) {
            problems.push_back(fmt::format("cannot rename {} to {}: {}", temporary.string(), target.string(), ErrnoText(errno)));
        } else {
            ++renamed;
        }
    }
    return renamed;
}

// Rolls a record left at `commitPath` forward and removes it. False (with `problems`) when it
// is still needed: one of its files could not go in.
bool FinishCommit(const fs::path& commitPath, FileSystem::Recovery& recovery, std::vector<CommitEntry>& kept) {
    std::string error;
    const auto text = FileSystem::ReadFile(commitPath, error);
    if (!text) {
        if (error.empty()) return true;
        recovery.problems.push_back(fmt::format("the commit record {} cannot be read: {}", commitPath.string(), error));
        return false;
    }
    const fs::path folder = FolderOf(commitPath);
    auto entries = ParseCommit(*text, error);
    if (!entries) {
        // Never renamed in whole, so nothing of it was ever counted as done: the old files stand.
        const auto moved = FileSystem::MoveAside(commitPath);
        recovery.problems.push_back(fmt::format("the commit record {} is damaged ({}); {}", commitPath.string(), error,
                                                moved ? "moved to " + moved->string() + ", its files left old"
                                                      : std::string("it could not be moved aside")));
        return moved.has_value();
    }
    const size_t before = recovery.problems.size();
    recovery.rolledForward += RollForward(folder, *entries, recovery.problems);
    SyncFolder(folder);
    if (recovery.problems.size() != before) {
        kept = std::move(*entries);
        return false;
    }
    if (::unlink(commitPath.c_str()) != 0 && errno != ENOENT) {
        recovery.problems.push_back(fmt::format("cannot remove the commit record {}: {}", commitPath.string(), ErrnoText(errno)));
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

FileSystem::Recovery FileSystem::RecoverFiles(const fs::path& commitPath, std::span<const std::string> names) {
    Recovery recovery;
    std::vector<CommitEntry> kept;
    FinishCommit(commitPath, recovery, kept);
    // What a record still in place names may yet go in: it stays.
    const auto stillNamed = [&](const std::string& name) {
        return std::any_of(kept.begin(), kept.end(), [&](const CommitEntry& entry) { return entry.temporary == name; });
    };
    const fs::path folder = FolderOf(commitPath);
    const std::string recordName = commitPath.filename().string();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        recovery.problems.push_back(fmt::format("cannot list {}: {}", folder.string(), ec.message()));
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool ours = IsTemporaryOf(name, recordName) ||
                          std::any_of(names.begin(), names.end(), [&](const std::string& target) { return IsTemporaryOf(name, target); });
        if (!ours || stillNamed(name)) continue;
        std::error_code type;
        if (!it->is_regular_file(type)) continue;
        if (::unlink(it->path().c_str()) == 0) recovery.removed.push_back(it->path());
        else recovery.problems.push_back(fmt::format("cannot remove {}: {}", it->path().string(), ErrnoText(errno)));
    }
    for (const std::string& problem : recovery.problems) Log::Error("Recovering the files of " + folder.string() + ": " + problem);
    if (recovery.rolledForward > 0)
        Log::Warning(fmt::format("Recovering the files of {}: an interrupted write was finished, {} file{} renamed in",
                                 folder.string(), recovery.rolledForward, recovery.rolledForward == 1 ? "" : "s"));
    return recovery;
}

bool FileSystem::WriteFilesTogether(std::span<const FileWrite> files, const fs::path& commitPath) {
    if (files.empty()) return true;
    const fs::path folder = FolderOf(commitPath);
    for (const FileWrite& file : files) {
        if (FolderOf(file.path) != folder || !file.path.has_filename()) {
            Log::Error(fmt::format("Cannot write {} with the files of {}: it is not a file of that folder", file.path.string(),
                                   folder.string()));
            return false;
        }
    }
    // An earlier record still in place goes in first: written over, the files it names would
    // be lost, and rolled forward later, it would put old files over these.
    {
        Recovery earlier;
        std::vector<CommitEntry> kept;
        if (!FinishCommit(commitPath, earlier, kept)) {
            for (const std::string& problem : earlier.problems) Log::Error("Cannot write the files of " + folder.string() + ": " + problem);
            return false;
        }
    }
    if (files.size() == 1) return WriteFileAtomic(files[0].path, files[0].bytes);

    std::vector<StagedFile> staged(files.size());
    bool ok = true;
    for (size_t i = 0; i < files.size() && ok; ++i) {
        staged[i].path = &files[i].path;
        Stage(staged[i], files[i].bytes, i == 0 ? nullptr : &staged[0].folder, true);
        ok = staged[i].ok;
    }
    for (StagedFile& file : staged) {
        if (!ok || !file.ok) break;
        if (::fsync(file.file.Get()) != 0) file.Fail("fsync", errno);
        else if (file.file.Close() != 0) file.Fail("close", errno);
        ok = file.ok;
    }
    const auto abandon = [&] {
        for (StagedFile& file : staged) {
            if (file.file.Valid()) file.file.Close();
            if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
        }
        Log::Error(fmt::format("None of the {} files written together in {} was replaced", files.size(), folder.string()));
        return false;
    };
    if (!ok) return abandon();

    std::vector<CommitEntry> entries;
    for (const StagedFile& file : staged)
        entries.push_back({file.temporary.filename().string(), file.path->filename().string()});
    const std::string record = CommitText(entries);
    StagedFile commit;
    commit.path = &commitPath;
    Stage(commit, record, &folder);
    if (commit.ok && ::fsync(commit.file.Get()) != 0) commit.Fail("fsync", errno);
    else if (commit.ok && commit.file.Close() != 0) commit.Fail("close", errno);
    if (commit.ok && RenameOver(commit.temporary.c_str(), commitPath.c_str()) != 0) commit.Fail("rename", errno);
    if (!commit.ok) return abandon();
    // The change has happened: from here on, a kill is finished by the next start.
    SyncFolder(folder);
    std::vector<std::string> problems;
    RollForward(folder, entries, problems);
    SyncFolder(folder);
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            Log::Error(fmt::format("Cannot finish the write of the files of {}: {}; the next start finishes it", folder.string(), problem));
        return false;
    }
    if (::unlink(commitPath.c_str()) != 0)
        Log::Warning(fmt::format("Cannot remove the commit record {}: {}", commitPath.string(), ErrnoText(errno)));
    return true;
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
