#pragma once
// The local cloud's document store: every document of every collection in one SQLite file, as
// its JSON text, one row per document path. Several game processes may share the file: writes
// run in immediate transactions in WAL mode, a busy file is waited for and retried, and a write
// either lands whole or not at all. Every statement is a prepared one with bound values; paths
// and values never become SQL text. Each row carries the search's keys (CloudIndexKeys.h) in
// columns of its own, indexed; a file of an earlier run gets them when first opened for writing.
//
// The file may be anything a player names: a SQLite file that holds tables other than ours is
// refused before anything in it changes (no journal switch, no table), and a store opened for
// reading never writes, so a file it finds empty reads as an empty cloud and stays as it was.
//
// A file another process keeps locked is waited for up to `lockWaitMs` per operation, in short
// steps counted, not timed. Past that the store goes offline for good: the operation fails
// naming the lock, a warning is logged once, and every later operation fails at once, so a run
// goes on as it does without a cloud instead of stalling at every write.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/cloud/CloudDocumentStore.h"
#include "platform/cloud/CloudIndexKeys.h"

struct sqlite3;

namespace gatehold::platform {

class SqliteDocumentStore final : public CloudDocumentStore {
public:
    enum class Access { ReadWrite, Read };

    // Opens (or, for ReadWrite, creates) the store file; none with `error` set when it cannot
    // be used or is not a cloud file. Automatic ids are drawn from a stream of `seed`; an id
    // already taken is drawn again.
    static std::unique_ptr<SqliteDocumentStore> Open(const std::filesystem::path& file, uint64_t seed, std::string& error,
                                                     Access access = Access::ReadWrite);
    ~SqliteDocumentStore() override;
    SqliteDocumentStore(const SqliteDocumentStore&) = delete;
    SqliteDocumentStore& operator=(const SqliteDocumentStore&) = delete;

    CloudRead Get(const std::string& documentPath) override;
    CloudStatus Set(const std::string& documentPath, const CloudValue& document) override;
    CloudStatus Add(const std::string& collectionPath, const CloudValue& document, std::string* newId = nullptr) override;
    CloudStatus AddAll(const std::string& collectionPath, const std::vector<CloudValue>& documents,
                       std::vector<std::string>* newIds = nullptr) override;
    CloudStatus Update(const std::string& documentPath, const CloudFieldUpdates& updates) override;
    CloudStatus Delete(const std::string& documentPath) override;
    std::vector<std::string> Collections(CloudStatus* status = nullptr) override;
    std::vector<CloudListEntry> List(const std::string& collectionPath, CloudStatus* status = nullptr) override;
    CloudPick Pick(const std::vector<std::string>& collections, std::optional<int64_t> version, int64_t key) override;
    CloudNearest NearestNumbered(const std::string& parent, const std::string& child, std::optional<int64_t> version,
                                 int64_t number) override;
    bool Offline() const override { return offline_.load(); }

    // SQLite's own check of the file: "ok" when sound.
    std::string IntegrityCheck();
    // How often a busy file was waited for since opening.
    int64_t BusyRetries() const { return busyRetries_; }
    // Why the store gave up on a locked file.
    std::string OfflineReason();

    // A writer holds the file for milliseconds: seconds of lock are another process stuck or
    // holding it on purpose, not worth a player's wait.
    static constexpr int kLockWaitMs = 3000;
    // Milliseconds one operation waits for a locked file in all before the store goes offline.
    int lockWaitMs = kLockWaitMs;
    static constexpr size_t kIdLength = 20;
    // Draws of a new id before an add gives up: ids taken by other runs are drawn again.
    static constexpr int kIdDraws = 1000;

private:
    SqliteDocumentStore() = default;
    std::string NewId();
    // The checks every operation starts with; none when it may go on. Resets the wait.
    std::optional<CloudStatus> Refused(bool writes);
    // One step of waiting for a locked file; false once the operation's wait is spent.
    bool Wait();
    static int OnBusy(void* store, int count);
    // Takes the store offline; the failure the operation reports.
    CloudStatus StayedLocked();
    // Runs a statement that yields rows of one text column, again while the file is busy.
    template <class Bind>
    std::vector<std::string> ReadRows(const char* sql, Bind&& bind, CloudStatus* status);
    // "" when the file holds our table or nothing at all; else why it is no cloud file.
    std::string ForeignContent(CloudStatus& status);
    // Inside a write: the table, its search columns (keying what an earlier run stored) and
    // indexes, whatever of them is missing.
    CloudStatus MakeTables(bool& busy);
    // Rows whose keys no store of ours wrote (another writer's) in the collections from `from`
    // up to `to`, with the keys they would have; damaged ones left out.
    struct UnkeyedRow {
        std::string path;
        std::string text;
        CloudIndexKeys keys;
    };
    std::vector<UnkeyedRow> Unkeyed(const std::string& from, const std::string& to, CloudStatus& status);

    std::mutex lock_;
    sqlite3* db_ = nullptr;
    std::string file_;
    Access access_ = Access::ReadWrite;
    bool hasTable_ = false;
    // The table has the search's columns (a file of an earlier run opened for reading has not).
    bool hasKeys_ = false;
    Random ids_;
    int64_t busyRetries_ = 0;
    int waitedMs_ = 0;
    int waitSteps_ = 0;
    std::atomic<bool> offline_{false};
    std::mutex reasonLock_;
    std::string offlineReason_;

    friend class SqliteTransaction;
};

}  // namespace gatehold::platform
