#pragma once
// File access for everything that keeps the player's state on disk. A file is replaced only
// whole: written beside the old one, flushed to the disk and renamed over it, so a crash or a
// full disk leaves either the old file or the new one, never half of each. A file that cannot
// be read is moved aside rather than deleted, so that nothing the player had is ever lost.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gatehold::platform {

class FileSystem {
public:
    FileSystem() = delete;

    // The whole file as bytes. A missing file gives nullopt quietly; any other failure
    // (a folder, no permission, a symlink loop, a name too long, a read error) gives nullopt
    // and is logged.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // The same, with `error` left empty for a missing file and naming the failure otherwise.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string& error);

    // Replaces `path` with `bytes` atomically, creating missing parent folders. On failure
    // logs, removes the temporary file, leaves whatever was at `path` as it was and returns
    // false.
    static bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

    struct FileWrite {
        std::filesystem::path path;
        std::string_view bytes;
    };
    // Replaces each file as WriteFileAtomic does, sharing the waits for the disk: every
    // temporary file is written and synced before the first rename, the renames follow in the
    // order given and each folder is synced once, after the last of them. A crash or kill at any
    // moment leaves every file whole, old or new, and none in while one listed before it still
    // waits for its rename (a kill may leave temporary files beside them, as a single write may).
    // A power cut keeps that order too on the file systems that make a rename atomic across one,
    // the journalling ones, since they commit renames in the order they were made. A file that
    // fails is logged and left as it was, with no temporary file, and the others still go in.
    // True for each file that was replaced.
    static std::vector<bool> WriteFilesAtomic(std::span<const FileWrite> files);

    // Replaces every file or none of them, whatever moment a crash or a kill comes at: what
    // several files hold together (what a change pays and the mark that it was paid) is never
    // half on the disk. The files live in the folder of `commitPath`. Each is written beside its
    // target and synced; then a commit record naming each temporary file and its target is
    // written, synced and renamed to `commitPath` (that rename is the moment the change
    // happens), the files are renamed into place and the record is removed. A kill after the
    // record's rename is finished by the next start (RecoverFiles); before it, the old files
    // stay. A record left by an earlier write is rolled forward first. A file that cannot be
    // written fails them all, with nothing replaced and no temporary file left (logged). One
    // file needs no record. True when every file is in place.
    static bool WriteFilesTogether(std::span<const FileWrite> files, const std::filesystem::path& commitPath);

    struct Recovery {
        // Files that a commit record named and that were renamed into place now.
        size_t rolledForward = 0;
        // Temporary files that no commit names any more, removed.
        std::vector<std::filesystem::path> removed;
        // What could not be done, each logged; the files involved are left as they are.
        std::vector<std::string> problems;
    };
    // Finishes what a kill interrupted; to be run before anything of the folder is read. A
    // commit record at `commitPath` is rolled forward (its temporary files renamed in, those
    // already renamed skipped) and removed; one that does not read as a whole record is moved
    // aside, and what it named stays old. Then the temporary files `<name>.tmp-<pid>-<n>` beside
    // each of `names` (file names in that folder) and beside the record, which nothing can
    // rename in any more, are removed.
    static Recovery RecoverFiles(const std::filesystem::path& commitPath, std::span<const std::string> names);

    // Renames `path` to `path.corrupt-N` with the first N from 1 up that is free (with a
    // `stamp`: `path.corrupt-<stamp>`, then `path.corrupt-<stamp>-N`) and returns the new path.
    // Never replaces a file. Where the longer name does not fit the file system's limits, the
    // file gets a name no longer than its own (`<start of its name>~N`) in the same folder.
    // nullopt (logged) when the file cannot be moved.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view stamp = {});

    // $XDG_DATA_HOME/gatehold when that is set to an absolute path, otherwise
    // $HOME/.local/share/gatehold (the home folder from the user database when HOME is empty).
    static std::filesystem::path DefaultDataFolder();
    // The folder a command was given with --data, or the default one when it was given none.
    static std::filesystem::path DataFolderOr(const std::string& chosen);

    // Creates the folder and its parents; true when it exists as a folder afterwards.
    static bool EnsureFolder(const std::filesystem::path& path);
};

}  // namespace gatehold::platform
