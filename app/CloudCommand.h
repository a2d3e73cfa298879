#pragma once
// `gatehold cloud ...`: what the local cloud file holds, and the game's own cloud calls made by
// hand: list collections or documents, print a document, write one whole, file a recorded match,
// ask the PVP search.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace gatehold::app {

struct CloudOptions {
    std::string cloudFile;
    std::string dataFolder;
    std::string configFolder;
    std::string collection;
    std::string path;
    std::string recordFile;
    std::string documentFile;
    int32_t trophy = 0;
    int32_t win = 0;
    std::optional<int32_t> kFactor;
    std::optional<int32_t> version;
    uint64_t seed = 0;
};

// The file a run or a command uses: the one named, else cloud.db in the data folder.
std::string CloudFileOf(const std::string& cloudFile, const std::string& dataFolder);

// Adds `cloud` and its five commands; returns them as list, get, put, put-record, find-opponent.
struct CloudCommands {
    CLI::App* list = nullptr;
    CLI::App* get = nullptr;
    CLI::App* put = nullptr;
    CLI::App* putRecord = nullptr;
    CLI::App* findOpponent = nullptr;
};
CloudCommands AddCloudCommands(CLI::App& cli, CloudOptions& options);

int CloudList(const CloudOptions& options, std::ostream& out, std::ostream& err);
int CloudGet(const CloudOptions& options, std::ostream& out, std::ostream& err);
// Writes the document of a file, JSON as `get` prints it, whole at a path, after the checks the
// store makes of what another player sends. 0; 1 for a refused path, file or document; 2 when the
// cloud cannot be opened.
int CloudPut(const CloudOptions& options, std::ostream& out, std::ostream& err);
int CloudPutRecord(const CloudOptions& options, std::ostream& out, std::ostream& err);
int CloudFindOpponent(const CloudOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
