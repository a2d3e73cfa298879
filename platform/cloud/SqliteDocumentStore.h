#pragma once
// The local cloud's document store: every document of every collection in one SQLite file, as
// its JSON text, one row per document path. Several game processes may share the file: writes
// run in immediate transactions in WAL mode, a busy file is waited for and retried, and a write
// either lands whole or not at all. Every statement is a prepared one with bound values; paths
// and values never become SQL text.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Random.h"
#include "platform/cloud/CloudDocumentStore.h"

struct sqlite3;

namespace gatehold::platform {

class SqliteDocumentStore final : public CloudDocumentStore {
public:
    // Opens (or creates) the store file; none with `error` set when it cannot be used. Automatic
    // ids are drawn from a stream of `seed`; an id already taken is drawn again.
    static std::unique_ptr<SqliteDocumentStore> Open(const std::filesystem::path& file, uint64_t seed, std::string& error);
    ~SqliteDocumentStore() override;
    SqliteDocumentStore(const SqliteDocumentStore&) = delete;
    SqliteDocumentStore& operator=(const SqliteDocumentStore&) = delete;

    CloudRead Get(const std::string& documentPath) override;
    CloudStatus Set(const std::string& documentPath, const CloudValue& document) override;
    CloudStatus Add(const std::string& collectionPath, const CloudValue& document, std::string* newId = nullptr) override;
    CloudStatus Update(const std::string& documentPath, const CloudFieldUpdates& updates) override;
    CloudStatus Delete(const std::string& documentPath) override;
    std::vector<std::string> Collections(CloudStatus* status = nullptr) override;
    std::vector<CloudListEntry> List(const std::string& collectionPath, CloudStatus* status = nullptr) override;

    // SQLite's own check of the file: "ok" when sound.
    std::string IntegrityCheck();
    // How often a busy file was retried since opening.
    int64_t BusyRetries() const { return busyRetries_; }

    static constexpr int kAttempts = 200;
    static constexpr int kBusyTimeoutMs = 2000;
    static constexpr size_t kIdLength = 20;
    // Draws of a new id before an add gives up: ids taken by other runs are drawn again.
    static constexpr int kIdDraws = 1000;

private:
    SqliteDocumentStore() = default;
    std::string NewId();

    std::mutex lock_;
    sqlite3* db_ = nullptr;
    Random ids_;
    int64_t busyRetries_ = 0;

    friend class SqliteTransaction;
};

}  // namespace gatehold::platform
