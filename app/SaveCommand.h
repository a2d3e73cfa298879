#pragma once
#include <ostream>
#include <string>

namespace gatehold::app {

struct SaveOptions {
    std::string dataFolder;
    std::string configFolder;
    std::string block;
    std::string jsonFile;
};

// `gatehold save list`: each block's file name, size and whether it reads.
int SaveList(const SaveOptions& options, std::ostream& out, std::ostream& err);
// `gatehold save dump BLOCK`: the block's decrypted JSON text, exactly as stored.
int SaveDump(const SaveOptions& options, std::ostream& out, std::ostream& err);
// `gatehold save encode BLOCK JSONFILE`: writes the JSON as the block's save file.
int SaveEncode(const SaveOptions& options, std::ostream& out, std::ostream& err);

}  // namespace gatehold::app
