#pragma once
// One process at a time per data folder. The lock is an exclusive `flock` on the file
// `gatehold.lock` in the folder, held for as long as the object lives. The kernel lets go of it
// however the process ends, a kill included, so a lock left by a dead process never stands in
// the way of the next one; the file stays behind and means nothing on its own. Taking it never
// waits: a folder another process holds is answered at once.
#include <filesystem>
#include <optional>
#include <string>

namespace gatehold::platform {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "gatehold.lock";

    enum class Outcome { Held, InUse, Failed };
    struct Attempt;

    // The folder must exist; it is not made here. Another holder in this same process counts as
    // another process: each lock is its own open file.
    static Attempt Take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    void Release();

    int fd_ = -1;
};

struct DataFolderLock::Attempt {
    Outcome outcome = Outcome::Failed;
    // Set when held.
    std::optional<DataFolderLock> lock;
    // Otherwise one line naming the folder: "the data folder D is in use by another process", or
    // why the lock could not be taken.
    std::string error;
};

}  // namespace gatehold::platform
