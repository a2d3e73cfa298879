/*
 * Registers the `cloud` subcommands on a CLI11 app and carries them out against the cloud named by
 * the options. Parsing fills a shared CloudOptions, and a command function then opens the cloud
 * through OpenCloud before it touches platform::Cloud::Store(), FireStore or CloudFunctions.
 * Results go to `out` and reasons for failure mostly to `err`. The return value is the exit code:
 * 2 when the cloud did not open, 1 when the request itself failed, 0 otherwise. The two commands
 * that deal in match records also load the main scene, after opening the cloud and before they use
 * a record.
 */
#include "app/CloudCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/CleanStart.h"
#include "app/NumberOption.h"
#include "app/RecordCommand.h"
#include "app/RunCommand.h"
#include "battle/GameConfig.h"
#include "matches/FireStore.h"
#include "matches/cloud/CloudFunctions.h"
#include "matches/records/MatchRecordCheck.h"
#include "matches/records/StoredRecord.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/CloudJsonReader.h"
#include "platform/cloud/LocalFunctionHost.h"
#include "platform/engine/Engine.h"
#include "progression/RankConfig.h"

namespace gatehold::app {

namespace {

// An answer later than this much simulated time is taken as none.
constexpr int64_t kAnswerFrameLimit = 60 * 60;
// The summary line of a document stops here.
constexpr size_t kSummaryLength = 100;

// Builds the one-line digest that CloudList prints after a document's id. The field count covers
// every top-level field, while nested objects are left out of the list that follows and arrays
// show only their length. {"Deck":[1,2,3],"Trophy":120} gives `2 fields: Deck[3], Trophy=120`.
std::string Summary(const platform::CloudValue& document) {
    std::string line = std::to_string(document.size()) + " fields";
    std::string scalars;
    for (const auto& [key, value] : document.items()) {
        // A cloud time may be held as a structured value, so it is let through here to be printed
        // as a time and not skipped like a nested object.
        if (value.is_structured() && !platform::CloudTime::Is(value)) {
            if (value.is_array()) scalars += (scalars.empty() ? "" : ", ") + key + "[" + std::to_string(value.size()) + "]";
            continue;
        }
        const auto time = platform::CloudTime::Read(value);
        // Strings keep their JSON quotes, which tells "12" from 12. The replace handler puts a
        // substitute character for invalid UTF-8, where the default handler would throw and end
        // the whole listing.
        const std::string shown = time ? time->ToRoundTripString()
                                       : value.dump(-1, ' ', false, platform::CloudValue::error_handler_t::replace);
        scalars += (scalars.empty() ? "" : ", ") + key + "=" + shown;
    }
    if (!scalars.empty()) line += ": " + scalars;
    // A cut line keeps its first 97 bytes and gains three dots, so it is exactly 100 long; a line
    // of exactly 100 stays whole.
    if (line.size() > kSummaryLength) line = line.substr(0, kSummaryLength - 3) + "...";
    return line;
}

// Opens the cloud of the options for a command; false with the reason on `err`. A command that
// only reads never makes a new file nor changes one: it opens the file for reading.
bool OpenCloud(const CloudOptions& options, bool writes, std::ostream& err) {
    // This comes before the cloud is opened, and its failure gives the same false as a cloud that
    // does not open, so callers turn both into exit code 2.
    if (!CleanStart(options.configFolder, err)) return false;
    const std::string file = CloudFileOf(options.cloudFile, options.dataFolder);
    // Only a read of a local file needs this test: a server URI names no file to look for, and a
    // command that writes may start with a file that is not there yet.
    if (!writes && !platform::Cloud::IsServer(file) && !std::filesystem::exists(file)) {
        err << "gatehold: no cloud file " << file << "\n";
        return false;
    }
    std::string error;
    // The last argument asks for read-only access, hence the negation of `writes`.
    if (!platform::Cloud::Open(file, options.seed, error, !writes)) {
        err << "gatehold: --cloud: " << error << "\n";
        return false;
    }
    return true;
}

// The shipped battle scene, whose PVP opponent board a record is checked against, as `record
// check` does; the board's rules, or none with the reason on `err`.
std::optional<MatchRecordRules> LoadOpponentBoard(std::ostream& err) {
    // The answer is the output; the content's load lines would only bury it.
    platform::Log::SetConsole(false);
    // The outcome is kept in a variable so that console logging is switched back on whether or not
    // the scene loads. The board's rules are asked for only after a successful load.
    const bool loaded = platform::SceneManager::LoadScene("Main");
    platform::Log::SetConsole(true);
    std::optional<MatchRecordRules> rules = loaded ? StoredRecord::OpponentBoardRules() : std::nullopt;
    if (!rules) err << "gatehold: the main scene has no PVP opponent board to check records against\n";
    return rules;
}

}  // namespace

// A named cloud wins and is returned untouched, which lets a server URI pass through; the data
// folder is then not looked at. Only an empty name leads to the default file name inside the data
// folder.
std::string CloudFileOf(const std::string& cloudFile, const std::string& dataFolder) {
    if (!cloudFile.empty()) return cloudFile;
    return (platform::FileSystem::DataFolderOr(dataFolder) / platform::Cloud::kDefaultFileName).string();
}

// CLI11 keeps references to the fields of `options` and writes them while parsing, so `options`
// must outlive the parse. The returned pointers belong to `cli` and are valid only as long as it
// is; the caller uses them to see which command was given.
CloudCommands AddCloudCommands(CLI::App& cli, CloudOptions& options) {
    auto* cloud = cli.add_subcommand("cloud", "Inspect the local cloud and make the game's cloud calls");
    // Exactly one subcommand must be given. That is what lets several of them bind the same field,
    // as get and put do with `path`, without one overwriting the other's value.
    cloud->require_subcommand(1);
    auto addFile = [&options](CLI::App* cmd) {
        cmd->add_option("--cloud", options.cloudFile, "The local cloud's file, or a postgresql:// server URI (default: cloud.db in the data folder)");
        cmd->add_option("--data", options.dataFolder, "Data folder whose cloud.db is meant (default: the user's data folder)");
    };
    CloudCommands commands;
    commands.list = cloud->add_subcommand("list", "The collections, or a collection's documents with a summary each");
    // Not marked as required: left out, it stays empty, and CloudList then shows the collections
    // themselves.
    commands.list->add_option("COLLECTION", options.collection, "A collection path, e.g. Actions-dev/12/list");
    addFile(commands.list);
    commands.get = cloud->add_subcommand("get", "Print a document as JSON");
    commands.get->add_option("PATH", options.path, "A document path, e.g. Users/g123")->required();
    addFile(commands.get);
    commands.put = cloud->add_subcommand("put", "Write a document whole, JSON as `get` prints it, after checking it");
    commands.put->add_option("PATH", options.path, "A document path, e.g. Users/g123")->required();
    commands.put->add_option("FILE", options.documentFile, "The document's JSON file")->required();
    addFile(commands.put);
    commands.putRecord = cloud->add_subcommand("put-record", "Check a recorded match as `record check` does and file it as the game would");
    commands.putRecord->add_option("FILE", options.recordFile, "The record's JSON file")->required();
    commands.putRecord->add_option("--config", options.configFolder, "Folder of the settings (default: the shipped content)");
    AddNumberOption<uint64_t>(commands.putRecord, "--seed", options.seed, 0, std::numeric_limits<uint64_t>::max(), "Seed of the new document's id");
    addFile(commands.putRecord);
    commands.findOpponent = cloud->add_subcommand("find-opponent", "Ask the PVP opponent search as the game would; print the answer");
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    AddNumberOption<int32_t>(commands.findOpponent, "--trophy", options.trophy, 0, max, "The player's trophies")->required();
    AddNumberOption<int32_t>(commands.findOpponent, "--win", options.win, min, max, "The win streak (negative: a losing streak)")->required();
    // Bound to an optional, as the version is, so that a given 0 stays distinct from an option
    // left out; CloudFindOpponent works out a default only for the latter.
    AddNumberOption<int32_t>(commands.findOpponent, "--kfactor", options.kFactor, min, max, "The k-factor (default: the point of the trophies' rank)");
    AddNumberOption<int32_t>(commands.findOpponent, "--version", options.version, min, max, "The record version (default: the game's)");
    commands.findOpponent->add_option("--config", options.configFolder, "Folder of the settings (default: the shipped content)");
    AddNumberOption<uint64_t>(commands.findOpponent, "--seed", options.seed, 0, std::numeric_limits<uint64_t>::max(), "Seed of the search's pick");
    addFile(commands.findOpponent);
    return commands;
}

// Works in two modes, chosen by whether a collection was named. An empty result is a normal answer
// with exit code 0; only a status that is not Ok gives 1, so the status is tested before
// emptiness.
int CloudList(const CloudOptions& options, std::ostream& out, std::ostream& err) {
    if (!OpenCloud(options, false, err)) return 2;
    platform::CloudDocumentStore* store = platform::Cloud::Store();
    platform::CloudStatus status;
    if (options.collection.empty()) {
        const auto names = store->Collections(&status);
        if (!status.Ok()) {
            err << "gatehold: " << status.error << "\n";
            return 1;
        }
        if (names.empty()) out << "no collections\n";
        for (const std::string& name : names) out << name << "\n";
        return 0;
    }
    const auto entries = store->List(options.collection, &status);
    if (!status.Ok()) {
        err << "gatehold: " << status.error << "\n";
        return 1;
    }
    if (entries.empty()) out << "no documents in " << options.collection << "\n";
    for (const platform::CloudListEntry& entry : entries) {
        // The document and the subcollections are printed independently, so an entry without a
        // document still shows what lies beneath it.
        out << entry.id << "  " << (entry.document ? Summary(*entry.document) : std::string("no fields"));
        for (const std::string& sub : entry.subCollections) {
            platform::CloudStatus counted;
            // The count comes from listing the whole subcollection, one more store call for each.
            // Collection `Actions-dev`, id `12` and sub `list` ask for `Actions-dev/12/list`.
            const size_t count = store->List(options.collection + "/" + entry.id + "/" + sub, &counted).size();
            out << "; " << sub << ": " << count << (count == 1 ? " document" : " documents");
        }
        out << "\n";
    }
    return 0;
}

int CloudGet(const CloudOptions& options, std::ostream& out, std::ostream& err) {
    if (!OpenCloud(options, false, err)) return 2;
    const platform::CloudRead read = platform::Cloud::Store()->Get(options.path);
    // The status comes first because an absent document is not a store failure: it arrives with an
    // Ok status and no document, and gets its own message below.
    if (!read.status.Ok()) {
        err << "gatehold: " << read.status.error << "\n";
        return 1;
    }
    if (!read.document) {
        err << "gatehold: no document " << options.path << "\n";
        return 1;
    }
    out << read.document->dump(2, ' ', false, platform::CloudValue::error_handler_t::replace) << "\n";
    return 0;
}

int CloudPut(const CloudOptions& options, std::ostream& out, std::ostream& err) {
    // Nothing is opened, let alone made, for a write that is refused anyway.
    std::string why;
    const auto segments = platform::CloudPath::Split(options.path, why);
    // Split leaves its reason in `why` only when it refuses the path. A well-formed path to a
    // collection has no such reason, so the message supplies one.
    if (!segments || !platform::CloudPath::IsDocument(*segments)) {
        err << "gatehold: " << MatchRecordCheck::LogText(options.path) << ": "
            << (segments ? std::string("a collection, not a document") : why) << "\n";
        return 1;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(options.documentFile, error);
    // The size is tested before the file is read into memory; a file of exactly the limit passes.
    // If the size cannot be had, the error is not reported here, as the read below gives the
    // reason.
    if (!error && size > platform::CloudLimits::kMaxDocumentBytes) {
        err << "gatehold: " << options.documentFile << ": " << size << " bytes, more than "
            << platform::CloudLimits::kMaxDocumentBytes << "\n";
        return 1;
    }
    const std::optional<std::string> text = platform::FileSystem::ReadFile(options.documentFile, why);
    if (!text) {
        err << "gatehold: cannot read " << options.documentFile << ": " << (why.empty() ? "no such file" : why) << "\n";
        return 1;
    }
    platform::CloudJsonReader::Problem problem;
    const std::optional<platform::CloudValue> document = platform::CloudJsonReader::Parse(*text, problem);
    if (!document) {
        err << "gatehold: " << options.documentFile << ": " << problem.Text() << "\n";
        return 1;
    }
    // An empty string means the document is accepted; other text is the reason for refusing it.
    if (const std::string refused = platform::CheckCloudDocument(*document); !refused.empty()) {
        err << "gatehold: " << options.documentFile << ": " << refused << "\n";
        return 1;
    }
    if (!OpenCloud(options, true, err)) return 2;
    const platform::CloudStatus status = platform::Cloud::Store()->Set(options.path, *document);
    if (!status.Ok()) {
        err << "gatehold: " << status.error << "\n";
        return 1;
    }
    out << "stored " << options.path << ", " << document->size() << (document->size() == 1 ? " field" : " fields") << "\n";
    return 0;
}

// Opens the cloud for writing, loads the opponent board, checks the record against its rules and
// saves it. CheckRecordFile fills `record`, and that object, not the file's text, is what gets
// saved.
int CloudPutRecord(const CloudOptions& options, std::ostream& out, std::ostream& err) {
    if (!OpenCloud(options, true, err)) return 2;
    const std::optional<MatchRecordRules> rules = LoadOpponentBoard(err);
    if (!rules) return 1;
    GameMatchData record;
    const MatchRecordCheck check = CheckRecordFile(options.recordFile, *rules, record);
    for (const std::string& fix : check.fixes) out << "mended: " << fix << "\n";
    for (const std::string& problem : check.problems) out << problem << "\n";
    // Mends alone do not stop the record: they are printed and Accepted() decides.
    if (!check.Accepted()) return 1;
    FireStore::SaveGameData(record);
    // SaveGameData's outcome is read from the last entry of SavedRecords, so this must directly
    // follow the save. An empty path marks a record that was not stored.
    const FireStore::SavedRecord& saved = FireStore::SavedRecords().back();
    if (saved.path.empty()) {
        err << "gatehold: the record could not be stored" << (saved.error.empty() ? "" : ": " + saved.error) << "\n";
        return 1;
    }
    out << "stored " << saved.path << "\n";
    return 0;
}

int CloudFindOpponent(const CloudOptions& options, std::ostream& out, std::ostream& err) {
    // The search only reads.
    if (!OpenCloud(options, false, err)) return 2;
    // The rules themselves are not used here; the call is made to load the scene, and a missing
    // board ends the command.
    if (!LoadOpponentBoard(err)) return 1;
    const GameConfig* config = GameConfig::Ins();
    int32_t kFactor = options.kFactor.value_or(0);
    // Without --kfactor the value is the `point` of the rank that the trophies fall in, or 0 when
    // there is no config or no matching rank.
    if (!options.kFactor) {
        const RankConfig* rank = config ? config->FindRankByTrophy(options.trophy) : nullptr;
        kFactor = rank ? rank->point : 0;
    }
    const int32_t version = options.version.value_or(config ? config->matchDataVersion : 1);
    out << "calling " << CloudFunctions::findOpponentFunctionV2() << " with kFactor=" << kFactor << " version=" << version
        << " trophy=" << options.trophy << " win=" << options.win << "\n";
    CloudTask<GameMatchData> task = CloudFunctions::FindOpponent(options.trophy, options.win, kFactor, version);
    // The task makes progress only while the engine is stepped, so the loop drives it by hand, for
    // at most 3600 steps. Done() is asked before each step, so an answer that is already there
    // costs none.
    for (int64_t frame = 0; frame < kAnswerFrameLimit && !task.Done(); ++frame) platform::Engine::Step(kFrameSeconds);
    // No answer in time and an answer without a record end the same way. Both count as a valid
    // outcome of the search, hence exit code 0.
    if (!task.Done() || !task.Result()) {
        out << "no record: the coach plays\n";
        return 0;
    }
    const GameMatchData& record = *task.Result();
    out << "record " << record.id << ": " << record.PlayerName << ", " << record.Trophy << " trophies, "
        << record.Deck.size() << " heroes, " << record.Actions.size() << " actions\n";
    out << record.ToJson().dump() << "\n";
    return 0;
}

}  // namespace gatehold::app
