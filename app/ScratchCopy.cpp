/*
 * Copies the save files of a data folder into a temporary folder and removes that folder with the
 * object. Open runs Make first and changes the clock and the data path only once the copy stands,
 * so a failure leaves both as they were. The blocks must be read while the object lives, since the
 * path points into its folder.
 */
#include "app/ScratchCopy.h"

#include <atomic>
#include <system_error>

#include <unistd.h>

#include "framework/data/SaveStore.h"
#include "platform/Application.h"
#include "platform/WallClock.h"

namespace gatehold::app {
namespace {

namespace fs = std::filesystem;

// Whether the data folder's file `name` is part of the saves: a block's file, the commit record
// of a write of several, or a temporary file either left.
bool SaveFile(const std::string& name) {
    // Testing the beginning of the name lets in temporary files, whose names carry on from the
    // real one.
    if (name.rfind(SaveStore::kCommitFileName, 0) == 0) return true;
    for (const std::string& block : SaveStore::BlockTypes())
        if (name.rfind(SaveStore::FileName(block), 0) == 0) return true;
    return false;
}

}  // namespace

bool ScratchCopy::Open(const fs::path& from, int& saves, std::ostream& err) {
    std::string error;
    if (!Make(from, saves, error)) {
        err << "gatehold: " << error << "\n";
        return false;
    }
    platform::FakeWallClock::Install();
    platform::Application::SetPersistentDataPath(path_.string());
    return true;
}

ScratchCopy::~ScratchCopy() {
    std::error_code ec;
    // The error code keeps the destructor from throwing. The path is set before the copying
    // starts, so a copy that failed halfway is removed too.
    if (!path_.empty()) fs::remove_all(path_, ec);
}

bool ScratchCopy::Make(const fs::path& from, int& saves, std::string& error) {
    static std::atomic<int> counter{0};
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder to read the saves in: " + ec.message();
        return false;
    }
    // The process id separates processes and the counter separates copies within one: with the
    // prefix "x-", process 41 makes x-41-0, then x-41-1.
    path_ = base / (prefix_ + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left this folder. It has to go, because
    // create_directories also returns false for a folder that already exists.
    fs::remove_all(path_, ec);
    if (!fs::create_directories(path_, ec)) {
        error = "cannot make " + path_.string() + ": " + ec.message();
        return false;
    }
    saves = 0;
    // No source folder is no failure: the copy stays empty and `saves` is 0.
    if (!fs::is_directory(from, ec)) return true;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || !SaveFile(name)) continue;
        if (!fs::copy_file(it->path(), path_ / name, ec)) {
            error = "cannot copy " + it->path().string() + ": " + ec.message();
            return false;
        }
        // The whole name must match here, so temporary files and the commit record are copied but
        // not counted.
        for (const std::string& block : SaveStore::BlockTypes())
            if (name == SaveStore::FileName(block)) ++saves;
    }
    if (ec) {
        error = "cannot list " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace gatehold::app
