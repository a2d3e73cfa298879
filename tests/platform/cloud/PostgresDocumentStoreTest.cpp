// What only the server store does: servers that cannot be reached, refuse the login, go quiet or
// away, hold a row too long; databases that are not a cloud's; first uses at once.
#include "platform/cloud/PostgresDocumentStore.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/Log.h"
#include "tests/platform/cloud/CloudUnderTest.h"
#include "tests/platform/cloud/TcpProxy.h"

namespace gatehold::platform {
namespace {

// Everything logged while it lives.
class LogLines {
public:
    LogLines() : sink_(Log::AddSink([this](LogLevel level, const std::string& line) {
        text += line + "\n";
        if (level == LogLevel::Warning) ++warnings;
    })) {}
    ~LogLines() { Log::RemoveSink(sink_); }
    std::string text;
    int warnings = 0;

private:
    int sink_;
};

// The parts of the test server's URI "postgresql://user:password@host:port/database".
struct UriParts {
    std::string user, password, host;
    int port = 0;
};
UriParts Parts(const std::string& uri) {
    UriParts parts;
    const size_t start = uri.find("://") + 3;
    const size_t at = uri.find('@', start);
    const size_t colon = uri.find(':', start);
    parts.user = uri.substr(start, colon - start);
    parts.password = uri.substr(colon + 1, at - colon - 1);
    const size_t portColon = uri.find(':', at);
    parts.host = uri.substr(at + 1, portColon - at - 1);
    parts.port = std::stoi(uri.substr(portColon + 1));
    return parts;
}

// A loopback port nothing listens on.
int FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

class PostgresDocumentStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PostgresDocumentStore> Open(const std::string& uri, std::string& error,
                                                PostgresDocumentStore::Access access = PostgresDocumentStore::Access::ReadWrite,
                                                int statementTimeoutMs = PostgresDocumentStore::kStatementTimeoutMs) {
        return PostgresDocumentStore::Open(uri, 1, error, access, statementTimeoutMs);
    }
    std::string Uri(const std::string& host, int port, const std::string& password, const std::string& extra = "") const {
        const UriParts parts = Parts(database.Uri());
        return "postgresql://" + parts.user + ":" + password + "@" + host + ":" + std::to_string(port) + "/" + database.Name() + extra;
    }
    test::PgTestDatabase database;
};

TEST_F(PostgresDocumentStoreTest, AServerThatCannotServeIsReportedByHostAndDatabaseNeverByPassword) {
    ASSERT_FALSE(database.Uri().empty());
    const UriParts parts = Parts(database.Uri());
    test::TcpProxy silent(parts.host, parts.port);
    silent.StopAnswering();
    const int nobody = FreePort();
    struct Case {
        const char* what;
        std::string uri;
        int port;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"nothing listens", Uri("127.0.0.1", nobody, parts.password), nobody, "Connection refused"},
        {"a wrong password", Uri(parts.host, parts.port, "Wr0ngPassw0rd"), parts.port, "password authentication failed"},
        // It takes the connection and never says a word: the connect time-out ends the wait.
        {"a silent server", Uri("127.0.0.1", silent.Port(), parts.password, "?connect_timeout=2"), silent.Port(), "timeout"},
    };
    for (const Case& c : cases) {
        const LogLines log;
        std::string error;
        EXPECT_FALSE(Open(c.uri, error)) << c.what;
        const std::string where = ":" + std::to_string(c.port) + ", database " + database.Name();
        EXPECT_EQ(error.rfind("cannot reach the cloud server ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(where), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        for (const std::string& secret : {parts.password, std::string("Wr0ngPassw0rd")}) {
            EXPECT_EQ(error.find(secret), std::string::npos) << c.what << " shows a password";
            EXPECT_EQ(log.text.find(secret), std::string::npos) << c.what << " logs a password";
        }
        // The cloud of a run fails the same way, and says no more.
        std::string cloudError;
        EXPECT_FALSE(Cloud::Open(c.uri, 1, cloudError));
        EXPECT_EQ(cloudError, error);
    }
    std::string error;
    EXPECT_FALSE(Open("postgresql://u:Secr3t@[nohost:1/x", error));
    EXPECT_EQ(error, "the cloud server URI does not parse");
    EXPECT_EQ(Cloud::CheckSpec("postgresql://u:Secr3t@[nohost:1/x"), error);
    EXPECT_EQ(Cloud::CheckSpec(database.Uri()), "");
    EXPECT_EQ(Cloud::CheckSpec("cloud.db"), "");
}

TEST_F(PostgresDocumentStoreTest, AServerThatStopsAnsweringOrGoesAwayTakesTheStoreOfflineWithOneWarning) {
    ASSERT_FALSE(database.Uri().empty());
    const UriParts parts = Parts(database.Uri());
    for (bool away : {false, true}) {
        test::TcpProxy proxy(parts.host, parts.port);
        std::string error;
        auto store = Open(Uri("127.0.0.1", proxy.Port(), parts.password), error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->Set("Users/p", CloudValue{{"a", 1}}).Ok());
        store->Connection().idleStepLimit = 5;
        const LogLines log;
        if (away) proxy.GoAway();
        else proxy.StopAnswering();
        const CloudStatus failed = store->Set("Users/p", CloudValue{{"a", 2}});
        EXPECT_FALSE(failed.Ok()) << away;
        EXPECT_TRUE(store->Offline()) << away;
        EXPECT_NE(failed.error.find(":" + std::to_string(proxy.Port()) + ", database " + database.Name()), std::string::npos)
            << failed.error;
        // Offline for good: nothing more is tried.
        EXPECT_EQ(store->Get("Users/p").status.error, "offline: " + failed.error);
        EXPECT_FALSE(store->Pick({"Actions-Coop"}, std::nullopt, 0).status.Ok());
        EXPECT_EQ(log.warnings, 1) << log.text;
        EXPECT_NE(log.text.find("; the cloud is offline for the rest of the run"), std::string::npos) << log.text;
        EXPECT_EQ(log.text.find(parts.password), std::string::npos);
    }
}

TEST_F(PostgresDocumentStoreTest, ABrokenConnectionIsMadeAgainAndTheOperationRetried) {
    ASSERT_FALSE(database.Uri().empty());
    std::string error;
    auto store = Open(database.Uri(), error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->Set("Users/p", CloudValue{{"a", 1}}).Ok());
    auto other = database.Connect();
    const auto killed = other->Exec(
        "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = $1 AND application_name = 'gatehold'"
        " AND pid <> pg_backend_pid()",
        {database.Name()});
    ASSERT_TRUE(killed.ok) << killed.error;
    ASSERT_EQ(killed.rows.at(0).at(0), std::optional<std::string>("1"));
    EXPECT_TRUE(store->Update("Users/p", {{"a", 2}}).Ok());
    EXPECT_GE(store->Retries(), 1);
    EXPECT_FALSE(store->Offline());
    EXPECT_EQ((*store->Get("Users/p").document)["a"], 2);
}

TEST_F(PostgresDocumentStoreTest, ARowHeldTooLongFailsTheUpdateAfterTheStatementTimeoutAndTheStoreGoesOn) {
    ASSERT_FALSE(database.Uri().empty());
    std::string error;
    auto store = Open(database.Uri(), error, PostgresDocumentStore::Access::ReadWrite, 300);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(store->Set("Users/p", CloudValue{{"a", 1}}).Ok());
    auto holder = database.Connect();
    ASSERT_TRUE(holder->Exec("BEGIN").ok);
    ASSERT_TRUE(holder->Exec("SELECT data FROM documents WHERE path = $1 FOR UPDATE", {"Users/p"}).ok);
    const CloudStatus blocked = store->Update("Users/p", {{"a", 2}});
    EXPECT_NE(blocked.error.find("statement timeout"), std::string::npos) << blocked.error;
    EXPECT_FALSE(store->Offline()) << "a busy row is no lost server";
    ASSERT_TRUE(holder->Exec("ROLLBACK").ok);
    EXPECT_EQ((*store->Get("Users/p").document)["a"], 1) << "the blocked update changed nothing";
    EXPECT_TRUE(store->Update("Users/p", {{"a", 3}}).Ok());
}

TEST_F(PostgresDocumentStoreTest, ADatabaseWhoseDocumentsTableIsNotTheCloudsIsRefusedAndLeftAlone) {
    ASSERT_FALSE(database.Uri().empty());
    auto other = database.Connect();
    ASSERT_TRUE(other->Exec("CREATE TABLE documents (name text, body bytea)").ok);
    ASSERT_TRUE(other->Exec("INSERT INTO documents VALUES ('n', 'b')").ok);
    for (auto access : {PostgresDocumentStore::Access::ReadWrite, PostgresDocumentStore::Access::Read}) {
        std::string error;
        EXPECT_FALSE(Open(database.Uri(), error, access));
        EXPECT_NE(error.find("is not a cloud's: its table \"documents\" is not the cloud's"), std::string::npos) << error;
    }
    const auto rows = other->Exec("SELECT count(*) FROM documents");
    EXPECT_EQ(rows.rows.at(0).at(0), std::optional<std::string>("1"));
}

TEST_F(PostgresDocumentStoreTest, AReaderReadsADatabaseWithoutTheTableAsEmptyAndMakesNone) {
    ASSERT_FALSE(database.Uri().empty());
    std::string error;
    auto reader = Open(database.Uri(), error, PostgresDocumentStore::Access::Read);
    ASSERT_TRUE(reader) << error;
    CloudStatus status;
    EXPECT_TRUE(reader->Collections(&status).empty());
    EXPECT_TRUE(status.Ok()) << status.error;
    EXPECT_TRUE(reader->List("Actions", &status).empty());
    EXPECT_FALSE(reader->Get("Users/p").document);
    EXPECT_EQ(reader->Pick({"Actions-Coop"}, std::nullopt, 0).path, "");
    EXPECT_FALSE(reader->Set("Users/p", CloudValue{{"a", 1}}).Ok());
    EXPECT_FALSE(reader->Add("Actions/0/list", CloudValue{{"a", 1}}).Ok());
    const auto table = database.Connect()->Exec("SELECT to_regclass('documents') IS NULL");
    EXPECT_EQ(table.rows.at(0).at(0), std::optional<std::string>("t"));
    // Made by a writer, the table reads through a reader, which still writes nothing.
    ASSERT_TRUE(Open(database.Uri(), error)->Set("Users/p", CloudValue{{"a", 1}}).Ok());
    auto later = Open(database.Uri(), error, PostgresDocumentStore::Access::Read);
    EXPECT_EQ(later->Get("Users/p").document, (CloudValue{{"a", 1}}));
    EXPECT_FALSE(later->Update("Users/p", {{"a", 2}}).Ok());
}

TEST_F(PostgresDocumentStoreTest, FirstUsesAtOnceAllFindOneTable) {
    ASSERT_FALSE(database.Uri().empty());
    constexpr int kClients = 8;
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&, i] {
            std::string error;
            auto store = PostgresDocumentStore::Open(database.Uri(), i, error);
            if (!store || !store->Add("Actions-Coop", CloudValue{{"client", i}}).Ok()) ++failures;
        });
    for (std::thread& client : clients) client.join();
    EXPECT_EQ(failures.load(), 0);
    std::string error;
    EXPECT_EQ(Open(database.Uri(), error)->List("Actions-Coop").size(), static_cast<size_t>(kClients));
}

}  // namespace
}  // namespace gatehold::platform
