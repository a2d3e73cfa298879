/*
 * Runs SQL statements over one libpq connection without waiting forever on a server that has gone
 * quiet. Connect splits the URI into keywords that are kept, so Reconnect can open a new session
 * with the same settings. Exec and CopyIn send a statement on the non-blocking socket, and Finish
 * reads its results, with WaitFor bounding each wait. When the connection is lost it is dropped,
 * and later statements report `lost` until Reconnect succeeds. Server messages pass through Scrub
 * before they reach an error text.
 */
#include "platform/cloud/PgConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace gatehold::platform {

namespace {

// libpq's messages end in a newline and may go on with detail lines; only the first is kept. A
// null text gives an empty one.
std::string FirstLine(const char* text) {
    std::string line = text ? text : "";
    const size_t cut = line.find('\n');
    if (cut != std::string::npos) line.resize(cut);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

bool PgConnection::IsServerUri(const std::string& spec) {
    return spec.rfind("postgresql://", 0) == 0 || spec.rfind("postgres://", 0) == 0;
}

// Only the syntax is tried, with no connection made. The parser's reason is freed unread, and
// PQfreemem takes the null it leaves on success.
bool PgConnection::Parses(const std::string& uri) {
    char* parseError = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &parseError);
    PQfreemem(parseError);
    if (!options) return false;
    PQconninfoFree(options);
    return true;
}

std::unique_ptr<PgConnection> PgConnection::Connect(const std::string& uri, int statementTimeoutMs, std::string& error) {
    std::unique_ptr<PgConnection> connection(new PgConnection());
    connection->statementTimeoutMs_ = statementTimeoutMs;
    // The whole URI goes in before the password. Scrub works in this order, so a quoted URI is
    // replaced whole; with its password replaced first it would no longer match.
    connection->secrets_.push_back(uri);
    char* parseError = nullptr;
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &parseError);
    if (!options) {
        // libpq's reason may quote the URI, password and all.
        PQfreemem(parseError);
        error = "the cloud server URI does not parse";
        return nullptr;
    }
    std::string host, port, database, user;
    bool hasTimeout = false;
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val) continue;
        const std::string keyword = option->keyword;
        const std::string value = option->val;
        if (keyword == "password") connection->secrets_.push_back(value);
        if (keyword == "host" || keyword == "hostaddr") host = host.empty() ? value : host;
        if (keyword == "port") port = value;
        if (keyword == "dbname") database = value;
        if (keyword == "user") user = value;
        if (keyword == "connect_timeout") hasTimeout = true;
        connection->keywords_.push_back(keyword);
        connection->values_.push_back(value);
    }
    PQconninfoFree(options);
    // libpq reads this variable by itself, so a password can be in use that the URI does not show.
    if (const char* password = std::getenv("PGPASSWORD"); password && *password) connection->secrets_.push_back(password);
    // Without this keyword libpq would wait for the connection with no limit of its own.
    if (!hasTimeout) {
        connection->keywords_.push_back("connect_timeout");
        connection->values_.push_back(std::to_string(kDefaultConnectTimeoutSeconds));
    }
    connection->keywords_.push_back("application_name");
    connection->values_.push_back("gatehold");
    if (host.empty()) host = "localhost";
    if (port.empty()) port = "5432";
    // libpq names the database after the user when the URI names none.
    if (database.empty()) database = user.empty() ? "(default)" : user;
    // The list of secrets must be complete by now, as where_ goes into later errors as it is.
    connection->where_ = connection->Scrub(host + ":" + port + ", database " + database);
    if (!connection->Open(error)) return nullptr;
    return connection;
}

PgConnection::~PgConnection() { Drop(); }

void PgConnection::Drop() {
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
}

// An empty secret would match everywhere, so it is skipped. The search resumes after the three
// stars just written; otherwise a secret of "*" would match its own replacement without end.
std::string PgConnection::Scrub(std::string text) const {
    for (const std::string& secret : secrets_) {
        if (secret.empty()) continue;
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

bool PgConnection::Open(std::string& error) {
    Drop();
    std::vector<const char*> keywords, values;
    for (size_t i = 0; i < keywords_.size(); ++i) {
        keywords.push_back(keywords_[i].c_str());
        values.push_back(values_[i].c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The last argument 0 makes libpq take the database name literally and not expand it as a
    // connection string.
    conn_ = PQconnectdbParams(keywords.data(), values.data(), 0);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        error = "cannot reach the cloud server " + where_ + ": " +
                Scrub(conn_ ? FirstLine(PQerrorMessage(conn_)) : std::string("out of memory"));
        Drop();
        return false;
    }
    // Connecting itself blocks, under connect_timeout; from here on the waiting is done in
    // WaitFor.
    PQsetnonblocking(conn_, 1);
    // The server's notices ("skipping", "already exists") are no one's business on the console.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    // The setting belongs to the session, so it is made again on every Open, also for Reconnect. A
    // plain SET takes no parameters, hence set_config; `false` makes it outlast the transaction.
    const Result set = Exec("SELECT set_config('statement_timeout', $1, false)", {std::to_string(statementTimeoutMs_)});
    if (!set.ok) {
        error = "cannot set up the session on the cloud server " + where_ + ": " + set.error;
        Drop();
        return false;
    }
    return true;
}

bool PgConnection::Reconnect(std::string& error) { return Open(error); }

// False means the wait is given up: no socket, a failed poll, or idleStepLimit polls in a row
// without an event. An interrupted poll counts as one of them. Each call counts from zero, so a
// slow answer is fine while data keeps coming.
bool PgConnection::WaitFor(bool write) {
    const int socket = PQsocket(conn_);
    if (socket < 0) return false;
    // Counted, not timed: a server that sends nothing for this many steps is taken as gone.
    for (int idle = 0; idle < idleStepLimit; ++idle) {
        pollfd watch{socket, static_cast<short>(write ? POLLOUT : POLLIN), 0};
        const int ready = ::poll(&watch, 1, kIdleStepMs);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

// Reads until PQgetResult returns null, since libpq takes no new statement before that. With
// several results the last good one's rows stand, but the first error stays and results after it
// are read and ignored.
PgConnection::Result PgConnection::Finish(Result result) {
    // Every result of the statement is read, so the connection is ready for the next.
    bool silent = false;
    bool broken = false;
    while (true) {
        while (PQisBusy(conn_)) {
            if (!WaitFor(false)) {
                silent = true;
                break;
            }
            if (!PQconsumeInput(conn_)) {
                broken = true;
                break;
            }
        }
        if (silent || broken) break;
        PGresult* res = PQgetResult(conn_);
        if (!res) break;
        const ExecStatusType status = PQresultStatus(res);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            if (result.error.empty()) {
                result.ok = true;
                result.rows.clear();
                const int rows = PQntuples(res);
                const int columns = PQnfields(res);
                for (int r = 0; r < rows; ++r) {
                    std::vector<std::optional<std::string>> row;
                    // A NULL column becomes nullopt, distinct from an empty text.
                    for (int c = 0; c < columns; ++c)
                        row.push_back(PQgetisnull(res, r, c) ? std::nullopt
                                                              : std::optional<std::string>(std::string(
                                                                    PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c)))));
                    result.rows.push_back(std::move(row));
                }
                const char* affected = PQcmdTuples(res);
                result.affected = affected && *affected ? std::atoll(affected) : 0;
            }
        } else if (status == PGRES_COPY_IN) {
            // Only CopyIn asks for this, and it sends the data itself.
            PQclear(res);
            // The result goes back with `ok` false and no error, which CopyIn takes as leave to
            // send.
            return result;
        } else if (result.error.empty()) {
            result.ok = false;
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            result.sqlState = state ? state : "";
            result.error = Scrub(FirstLine(PQresultErrorMessage(res)));
            if (result.error.rfind("ERROR:  ", 0) == 0) result.error = result.error.substr(8);
        }
        PQclear(res);
    }
    // A loss replaces any earlier error text. It does not tell whether the server carried out the
    // statement, so repeating one that writes needs care.
    if (silent || broken || PQstatus(conn_) == CONNECTION_BAD) {
        result.ok = false;
        result.lost = true;
        result.silent = silent;
        result.error = silent ? "the cloud server " + where_ + " stopped answering"
                              : "the connection to the cloud server " + where_ + " broke";
        Drop();
    }
    return result;
}

// Parameters go as text, with nullopt as SQL NULL, and the server infers their types. The pointers
// borrow from `params`, and a value ends at its first NUL byte. This way of sending takes a single
// statement per call.
PgConnection::Result PgConnection::Exec(const std::string& sql, const std::vector<Param>& params) {
    Result result;
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        result.lost = true;
        result.error = "no connection to the cloud server " + where_;
        Drop();
        return result;
    }
    std::vector<const char*> values;
    for (const Param& param : params) values.push_back(param ? param->c_str() : nullptr);
    if (!PQsendQueryParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0)) {
        result.lost = PQstatus(conn_) == CONNECTION_BAD;
        result.error = Scrub(FirstLine(PQerrorMessage(conn_)));
        if (result.lost) Drop();
        return result;
    }
    // A large parameter may not go out at once on a non-blocking connection.
    int flushed;
    while ((flushed = PQflush(conn_)) == 1) {
        if (!WaitFor(true)) break;
        PQconsumeInput(conn_);
    }
    // A statement that went out only in part leaves the connection in the middle of a message, so
    // it is dropped and not used again.
    if (flushed != 0) {
        result.lost = true;
        result.silent = true;
        result.error = "the cloud server " + where_ + " stopped answering";
        Drop();
        return result;
    }
    return Finish(std::move(result));
}

// Works in two rounds: the first Finish returns when the server is ready for data, the second
// reads the outcome after the data has ended. `data` must already be in the format that `sql`
// names.
PgConnection::Result PgConnection::CopyIn(const std::string& sql, const std::string& data) {
    Result result;
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK || !PQsendQuery(conn_, sql.c_str())) {
        result.lost = true;
        result.error = "no connection to the cloud server " + where_;
        Drop();
        return result;
    }
    result = Finish(std::move(result));
    // If the server refused the statement, no data is sent.
    if (result.lost || !result.error.empty()) return result;
    // Blocking for the data: the rows go out as fast as the server takes them.
    PQsetnonblocking(conn_, 0);
    // The length passed to libpq is an int, so the data goes in pieces of 1 MiB: 2.5 MiB takes
    // three calls. A piece may end in the middle of a row.
    constexpr size_t kChunk = 1 << 20;
    bool sent = true;
    for (size_t at = 0; sent && at < data.size(); at += kChunk)
        sent = PQputCopyData(conn_, data.data() + at, static_cast<int>(std::min(kChunk, data.size() - at))) == 1;
    sent = sent && PQputCopyEnd(conn_, nullptr) == 1;
    // Restored whether or not the sending worked, because Exec and Finish count on the
    // non-blocking mode.
    PQsetnonblocking(conn_, 1);
    Result done;
    if (!sent) {
        done.lost = PQstatus(conn_) == CONNECTION_BAD;
        done.error = Scrub(FirstLine(PQerrorMessage(conn_)));
        if (done.lost) Drop();
        return done;
    }
    return Finish(std::move(done));
}

}  // namespace gatehold::platform
