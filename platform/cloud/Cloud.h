#pragma once
// The cloud this process talks to: one document store and one function host. A run opens the
// local cloud on a file (`--cloud`); without one, there is no cloud: writes go nowhere and calls
// fail, as they would offline. A local cloud that gave up on a file another process keeps locked
// is no cloud from then on either. Part of the engine's process reset.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloud/CloudDocumentStore.h"
#include "platform/cloud/CloudFunctionHost.h"

namespace gatehold::platform {

class LocalFunctionHost;
class SqliteDocumentStore;

class Cloud {
public:
    Cloud() = delete;
    static constexpr const char* kDefaultFileName = "cloud.db";

    // The local cloud on `file`; false with `error` when the file cannot serve as one. `readOnly`:
    // nothing is ever written, and a file without our table reads as an empty cloud.
    static bool OpenLocal(const std::filesystem::path& file, uint64_t seed, std::string& error, bool readOnly = false);
    // Any other store and host, e.g. a hosted one.
    static void Use(std::shared_ptr<CloudDocumentStore> store, std::shared_ptr<CloudFunctionHost> functions);
    static void Close();

    // None without a cloud, or once the local one went offline.
    static CloudDocumentStore* Store();
    static CloudFunctionHost* Functions();
    // The local cloud's parts, for its settings and checks; none for another cloud.
    static LocalFunctionHost* LocalHost();
    static SqliteDocumentStore* LocalStore();
};

}  // namespace gatehold::platform
