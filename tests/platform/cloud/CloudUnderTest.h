#pragma once
// Where a test keeps a cloud, on either store: a folder with a SQLite file, or a database of its
// own on the PostgreSQL server the test run started (its URI in GATEHOLD_TEST_PG, see
// scripts/run-tests.sh). A test of the server store without a server fails; it is never skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/cloud/Cloud.h"
#include "platform/cloud/PgConnection.h"
#include "tests/platform/TempFolder.h"

namespace gatehold::test {

enum class StoreKind { Sqlite, Postgres };

inline const char* StoreName(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Postgres"; }
// For INSTANTIATE_TEST_SUITE_P's names.
struct StoreKindName {
    std::string operator()(const ::testing::TestParamInfo<StoreKind>& info) const { return StoreName(info.param); }
};

// The test server's URI; a failure of the calling test when the run started none.
inline std::string PgServerUri() {
    const char* uri = std::getenv("GATEHOLD_TEST_PG");
    if (!uri || !*uri) {
        ADD_FAILURE() << "GATEHOLD_TEST_PG names no PostgreSQL server: run the tests through scripts/run-tests.sh, or start one with "
                         "`scripts/pg-cluster.sh start DIR` and export its URI";
        return {};
    }
    return uri;
}

// `uri` with its database (the path after the host) replaced.
inline std::string WithDatabase(const std::string& uri, const std::string& database) {
    const size_t query = uri.find('?');
    const size_t slash = uri.rfind('/', query == std::string::npos ? std::string::npos : query);
    return uri.substr(0, slash + 1) + database + (query == std::string::npos ? "" : uri.substr(query));
}

// A fresh database on the test server, dropped when the test ends.
class PgTestDatabase {
public:
    PgTestDatabase() {
        static std::atomic<int> counter{0};
        name_ = "gatehold_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        const std::string server = PgServerUri();
        if (server.empty()) return;
        std::string error;
        admin_ = platform::PgConnection::Connect(server, 60000, error);
        if (!admin_) {
            ADD_FAILURE() << "the test server does not answer: " << error;
            return;
        }
        admin_->Exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
        const auto made = admin_->Exec("CREATE DATABASE " + name_);
        if (!made.ok) {
            ADD_FAILURE() << "cannot make the test database: " << made.error;
            return;
        }
        uri_ = WithDatabase(server, name_);
    }
    ~PgTestDatabase() {
        if (admin_ && !uri_.empty()) admin_->Exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    // Empty when there is no server.
    const std::string& Uri() const { return uri_; }
    const std::string& Name() const { return name_; }
    // A connection of its own to the test database, as another client has.
    std::unique_ptr<platform::PgConnection> Connect() const {
        std::string error;
        auto connection = platform::PgConnection::Connect(uri_, 60000, error);
        EXPECT_TRUE(connection) << error;
        return connection;
    }

private:
    std::string name_;
    std::string uri_;
    std::unique_ptr<platform::PgConnection> admin_;
};

// One cloud of either kind; Spec() is what `--cloud` takes.
class CloudUnderTest {
public:
    explicit CloudUnderTest(StoreKind kind) : kind_(kind) {
        if (kind == StoreKind::Postgres) database_ = std::make_unique<PgTestDatabase>();
    }
    StoreKind Kind() const { return kind_; }
    std::string Spec() const { return database_ ? database_->Uri() : (folder_ / "cloud.db").string(); }
    const TempFolder& Folder() const { return folder_; }
    PgTestDatabase* Database() const { return database_.get(); }
    std::shared_ptr<platform::CloudDocumentStore> Open(uint64_t seed = 1, bool readOnly = false) const {
        std::string error;
        auto store = platform::Cloud::OpenStore(Spec(), seed, error, readOnly);
        EXPECT_TRUE(store) << error;
        return store;
    }

private:
    StoreKind kind_;
    TempFolder folder_;
    std::unique_ptr<PgTestDatabase> database_;
};

}  // namespace gatehold::test
