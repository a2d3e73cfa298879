#pragma once
// One connection to a PostgreSQL server, a thin wrapper of libpq of our own: statements go out
// with their values as separate parameters (never spliced into the SQL), results come back as
// text. A connection is never waited on without bound: connecting stops after the URI's
// `connect_timeout` (5 s when it names none), the server cancels a statement after the session's
// `statement_timeout`, and a server that stops answering altogether is given up after a counted
// number of idle waits, the connection then reported lost.
//
// A URI may carry a password, and libpq may take one from the environment or a password file:
// nothing this class reports shows it. Messages name the server by host, port and database.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;

namespace gatehold::platform {

class PgConnection {
public:
    // A server URI: "postgresql://" or "postgres://".
    static bool IsServerUri(const std::string& spec);
    // libpq can read the URI (nothing is connected).
    static bool Parses(const std::string& uri);

    // Connects; none with `error` set (naming host and database only) when it cannot.
    static std::unique_ptr<PgConnection> Connect(const std::string& uri, int statementTimeoutMs, std::string& error);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    using Param = std::optional<std::string>;
    struct Result {
        bool ok = false;
        // The connection broke (or the server stopped answering); a retry needs Reconnect.
        bool lost = false;
        // The server's five-character code of the error, e.g. "40001" for a serialization failure.
        std::string sqlState;
        std::string error;
        std::vector<std::vector<std::optional<std::string>>> rows;
        int64_t affected = 0;
        // Lost because the server sent nothing for too long, not because the link broke.
        bool silent = false;
        // A failure another try of the same transaction may get past.
        bool Retryable() const { return lost || sqlState == "40001" || sqlState == "40P01"; }
    };
    Result Exec(const std::string& sql, const std::vector<Param>& params = {});
    // `sql` is a COPY ... FROM STDIN; `data` its rows in COPY's text format.
    Result CopyIn(const std::string& sql, const std::string& data);
    // A fresh connection in place of a lost one; false with `error` set.
    bool Reconnect(std::string& error);

    // "host:port, database db", for messages.
    const std::string& Where() const { return where_; }
    // Idle waits of `kIdleStepMs` a statement may sit through without a byte from the server.
    int idleStepLimit = kIdleSteps;
    static constexpr int kIdleStepMs = 100;
    static constexpr int kIdleSteps = 150;
    static constexpr int kDefaultConnectTimeoutSeconds = 5;

private:
    PgConnection() = default;
    bool Open(std::string& error);
    // Waits for the socket; false once the server stayed silent too long or the link broke.
    bool WaitFor(bool write);
    Result Finish(Result result);
    std::string Scrub(std::string text) const;
    void Drop();

    pg_conn* conn_ = nullptr;
    std::vector<std::string> keywords_;
    std::vector<std::string> values_;
    std::vector<std::string> secrets_;
    std::string where_;
    int statementTimeoutMs_ = 0;
};

}  // namespace gatehold::platform
