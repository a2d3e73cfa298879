/*
 * Lists, prints and writes the save files of a data folder, one block at a time. The commands
 * share Prepare, which does the start and settles the folder, and the two that take a block name
 * check it before a path is formed from it. Exit code 2 stands for a failed start or an unknown
 * block, 1 for a file that could not be used. The list returns 0 whatever state the files are in.
 */
#include "app/SaveCommand.h"

#include <algorithm>
#include <filesystem>

#include "app/CleanStart.h"
#include "framework/data/SaveStore.h"
#include "framework/data/SecuritySettings.h"
#include "platform/FileSystem.h"
#include "platform/SaveJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace gatehold::app {
namespace {

// The folders of the command; false, with the reason on `err`, when one is unusable.
bool Prepare(const SaveOptions& options, std::string& folder, std::ostream& err) {
    // A failed start leaves `folder` as it was, so callers must stop on false.
    if (!CleanStart(options.configFolder, err)) return false;
    folder = platform::FileSystem::DataFolderOr(options.dataFolder).string();
    return true;
}

// Names are compared exactly, case included, and a wrong one is answered with the full list.
bool KnownBlock(const std::string& block, std::ostream& err) {
    const auto& types = SaveStore::BlockTypes();
    if (std::find(types.begin(), types.end(), block) != types.end()) return true;
    err << "gatehold: unknown block \"" << block << "\"; the blocks are:";
    for (auto& t : types) err << " " << t;
    err << "\n";
    return false;
}

}  // namespace

int SaveList(const SaveOptions& options, std::ostream& out, std::ostream& err) {
    std::string folder;
    if (!Prepare(options, folder, err)) return 2;
    out << "save files in " << folder << "\n";
    for (const auto& block : SaveStore::BlockTypes()) {
        const std::string path = SaveStore::FilePath(folder, block);
        out << block << "  " << SaveStore::FileName(block) << "  ";
        auto read = SaveStore::Read(folder, block);
        if (read.status == SaveStore::ReadStatus::Missing) {
            out << "missing\n";
            continue;
        }
        std::error_code ec;
        // The size is asked for separately from the read; when that fails it is left out and the
        // line goes on.
        if (const auto size = std::filesystem::file_size(path, ec); !ec) out << size << " bytes  ";
        // Reading yields only text. Whether the text is JSON is a second question, so a file can
        // decode and still be listed as unreadable.
        if (read.status != SaveStore::ReadStatus::Ok) {
            out << "unreadable: " << read.error << "\n";
        } else if (auto parsed = platform::SaveJson::Parse(read.json); !parsed.value) {
            out << "unreadable: its JSON does not parse: " << parsed.error.message << "\n";
        } else {
            out << "reads\n";
        }
    }
    return 0;
}

// Failures go to `err` alone, so `out` holds nothing but the JSON and can be sent to a file. The
// text is not parsed here: a block the list calls unreadable for its JSON can still be dumped.
int SaveDump(const SaveOptions& options, std::ostream& out, std::ostream& err) {
    std::string folder;
    if (!Prepare(options, folder, err)) return 2;
    if (!KnownBlock(options.block, err)) return 2;
    auto read = SaveStore::Read(folder, options.block);
    switch (read.status) {
        case SaveStore::ReadStatus::Missing:
            err << "gatehold: no save file for " << options.block << " at " << SaveStore::FilePath(folder, options.block) << "\n";
            return 1;
        case SaveStore::ReadStatus::Unreadable:
            err << "gatehold: the save file " << SaveStore::FilePath(folder, options.block) << " " << read.error << "\n";
            return 1;
        case SaveStore::ReadStatus::Damaged:
            err << "gatehold: the save file " << SaveStore::FilePath(folder, options.block) << " does not decode: " << read.error
                << "\n";
            return 1;
        case SaveStore::ReadStatus::Ok:
            break;
    }
    // The line break added here is one that SaveEncode strips, so it does not pile up when a dump
    // is edited and written back.
    out << read.json << "\n";
    return 0;
}

// The save file is not touched until the JSON has parsed, is an object and does not claim to be
// another block.
int SaveEncode(const SaveOptions& options, std::ostream& out, std::ostream& err) {
    std::string folder;
    if (!Prepare(options, folder, err)) return 2;
    if (!KnownBlock(options.block, err)) return 2;
    auto text = platform::FileSystem::ReadFile(options.jsonFile);
    if (!text) {
        err << "gatehold: cannot read " << options.jsonFile << "\n";
        return 1;
    }
    // Stored as given, without the trailing line break an editor leaves.
    std::string json = *text;
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r')) json.pop_back();
    // Parsed only to be judged: the text itself is written, so its spacing and member order stay
    // as given.
    auto parsed = platform::SaveJson::Parse(json);
    if (!parsed.value) {
        err << "gatehold: " << options.jsonFile << " is not save JSON: " << parsed.error.message << "\n";
        return 1;
    }
    // Texts such as [] or 5 parse too, so this is asked separately, before a member is looked up.
    if (!parsed.value->IsObject()) {
        err << "gatehold: " << options.jsonFile << " must hold one JSON object\n";
        return 1;
    }
    // "$type" may be absent, and the JSON is then taken for the block named. When present it must
    // be a string equal to that name: a number is refused as another block's name is.
    if (const auto* type = parsed.value->Find("$type"); type && !(type->IsString() && type->GetString() == options.block)) {
        err << "gatehold: " << options.jsonFile << " is not a " << options.block << " (its \"$type\" differs)\n";
        return 1;
    }
    // Write is not tried when the folder cannot be made.
    if (!platform::FileSystem::EnsureFolder(folder) || !SaveStore::Write(folder, options.block, json)) {
        err << "gatehold: could not write the save file of " << options.block << " in " << folder << "\n";
        return 1;
    }
    out << "wrote " << SaveStore::FilePath(folder, options.block) << "\n";
    return 0;
}

}  // namespace gatehold::app
