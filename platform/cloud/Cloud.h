#pragma once
// The cloud this process talks to: one document store and one function host. A run opens the
// cloud named by `--cloud`: a file path is the local cloud on a SQLite file, a "postgresql://"
// (or "postgres://") URI a PostgreSQL server, the function host answering from either. Without
// one, there is no cloud: writes go nowhere and calls fail, as they would offline. A store that
// gave up (a file another process keeps locked, a server that stopped answering) is no cloud
// from then on either. Part of the engine's process reset.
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
    // The cloud `spec` names: a server URI (PgConnection::IsServerUri) or a file, with the
    // local function host; false with `error` set (never showing a password).
    static bool Open(const std::string& spec, uint64_t seed, std::string& error, bool readOnly = false);
    // The store alone, as Open makes it; none with `error` set.
    static std::shared_ptr<CloudDocumentStore> OpenStore(const std::string& spec, uint64_t seed, std::string& error,
                                                         bool readOnly = false);
    static bool IsServer(const std::string& spec);
    // "" when `spec` may name a cloud (any file path; a server URI that parses), else why not.
    static std::string CheckSpec(const std::string& spec);
    // Any other store and host, e.g. a hosted one.
    static void Use(std::shared_ptr<CloudDocumentStore> store, std::shared_ptr<CloudFunctionHost> functions);
    static void Close();

    // None without a cloud, or once the local one went offline.
    static CloudDocumentStore* Store();
    static CloudFunctionHost* Functions();
    // The local function host, for its settings and checks; none for another cloud.
    static LocalFunctionHost* LocalHost();
    // The SQLite store; none for a server or another cloud.
    static SqliteDocumentStore* LocalStore();
};

}  // namespace gatehold::platform
