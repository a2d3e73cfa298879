#pragma once
// The cloud's document store on a PostgreSQL server, for players of many machines: every
// document of every collection one row of one table, its text the same compact JSON the SQLite
// store keeps (so every typed value reads back as it was written), beside the search's keys
// (CloudIndexKeys.h) in indexed columns. The table and its indexes are made on first use, under
// a lock of the server's so that two first uses at once do not trip over each other.
//
// Every statement carries its values as parameters; no path, id or document text ever becomes
// SQL. A set, an add and a delete are one statement each; a field update reads the row FOR
// UPDATE and writes it back in one transaction, so two updates of one document both land. A
// serialization failure or deadlock is retried, a broken connection reconnected and retried, a
// bounded number of times in all, and then reported as the operation's failure. A server that
// cannot be reached again, or stops answering, takes the store offline for good with one
// warning, as a SQLite file locked too long does.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/cloud/CloudDocumentStore.h"
#include "platform/cloud/CloudIndexKeys.h"
#include "platform/cloud/PgConnection.h"

namespace gatehold::platform {

class PostgresDocumentStore final : public CloudDocumentStore {
public:
    enum class Access { ReadWrite, Read };
    static constexpr int kStatementTimeoutMs = 10000;
    // Tries of one operation in all, the first included.
    static constexpr int kAttempts = 4;
    static constexpr size_t kIdLength = 20;
    static constexpr int kIdDraws = 1000;

    // Connects to the server of `uri`; none with `error` set (naming host and database, never a
    // password) when it cannot be reached, refuses the login, or its database holds a table
    // "documents" that is not the cloud's. A reader makes no table: a database without one
    // reads as an empty cloud.
    static std::unique_ptr<PostgresDocumentStore> Open(const std::string& uri, uint64_t seed, std::string& error,
                                                       Access access = Access::ReadWrite,
                                                       int statementTimeoutMs = kStatementTimeoutMs);
    ~PostgresDocumentStore() override;
    PostgresDocumentStore(const PostgresDocumentStore&) = delete;
    PostgresDocumentStore& operator=(const PostgresDocumentStore&) = delete;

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

    // "host:port, database db".
    const std::string& Where() const { return connection_->Where(); }
    // Tries made again after a serialization failure, a deadlock or a broken connection.
    int64_t Retries() const { return retries_.load(); }
    // The connection, for its idle bound in tests.
    PgConnection& Connection() { return *connection_; }

private:
    PostgresDocumentStore() = default;
    using Result = PgConnection::Result;
    // Runs `body` (in a transaction when asked), again while it fails in a way a retry may
    // mend; the operation's status.
    template <class Body>
    CloudStatus Run(bool writes, bool transaction, Body&& body);
    CloudStatus MakeTables();
    std::string NewId();
    CloudStatus GoOffline(const std::string& why);
    struct UnkeyedRow {
        std::string path;
        std::string text;
        CloudIndexKeys keys;
    };
    // Rows without keys (another writer's) in [from, to) of collections; damaged ones left out.
    std::vector<UnkeyedRow> Unkeyed(const std::string& from, const std::string& to, CloudStatus& status);

    std::mutex lock_;
    std::unique_ptr<PgConnection> connection_;
    Access access_ = Access::ReadWrite;
    bool hasTable_ = false;
    Random ids_;
    std::atomic<int64_t> retries_{0};
    std::atomic<bool> offline_{false};
    std::string offlineReason_;
};

}  // namespace gatehold::platform
