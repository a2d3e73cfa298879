#include "platform/cloud/SqliteDocumentStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

namespace gatehold::platform {

namespace {

bool Busy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

void Backoff(int attempt) {
    // Short at first: a competing writer holds the file for a few milliseconds per write.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1 + attempt, 25)));
}

// One prepared statement, finalised on every way out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return rc_ == SQLITE_OK && stmt_; }
    int PrepareCode() const { return rc_; }
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
    }
    std::string Error() const { return sqlite3_errmsg(db_); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// A statement that needs no rows back; SQLite's code.
int Exec(sqlite3* db, const char* sql) {
    Statement statement(db, sql);
    if (!statement.Prepared()) return statement.PrepareCode();
    int rc;
    while ((rc = statement.Step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

CloudStatus SqlError(sqlite3* db, const std::string& what) { return CloudStatus::Fail(what + ": " + sqlite3_errmsg(db)); }

struct DocumentPath {
    std::string path;
    std::string collection;
    std::string id;
};

std::optional<DocumentPath> ParseDocumentPath(const std::string& path, CloudStatus& status) {
    std::string error;
    auto segments = CloudPath::Split(path, error);
    if (!segments) {
        status = CloudStatus::Fail("path \"" + path + "\": " + error);
        return std::nullopt;
    }
    if (!CloudPath::IsDocument(*segments)) {
        status = CloudStatus::Fail("path \"" + path + "\" names a collection, not a document");
        return std::nullopt;
    }
    return DocumentPath{path, CloudPath::Join(*segments, segments->size() - 1), segments->back()};
}

std::optional<std::string> ParseCollectionPath(const std::string& path, CloudStatus& status) {
    std::string error;
    auto segments = CloudPath::Split(path, error);
    if (!segments) {
        status = CloudStatus::Fail("path \"" + path + "\": " + error);
        return std::nullopt;
    }
    if (!CloudPath::IsCollection(*segments)) {
        status = CloudStatus::Fail("path \"" + path + "\" names a document, not a collection");
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> DocumentText(const CloudValue& document, CloudStatus& status) {
    if (std::string problem = CheckCloudDocument(document); !problem.empty()) {
        status = CloudStatus::Fail(problem);
        return std::nullopt;
    }
    std::string text = document.dump();
    if (text.size() > CloudLimits::kMaxDocumentBytes) {
        status = CloudStatus::Fail("the document is larger than " + std::to_string(CloudLimits::kMaxDocumentBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

std::optional<CloudValue> ParseStored(const std::string& text, const std::string& path, CloudStatus& status) {
    CloudValue value = CloudValue::parse(text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        status = CloudStatus::Fail("the stored document \"" + path + "\" is damaged");
        return std::nullopt;
    }
    return value;
}

template <class Bind>
std::vector<std::string> ReadColumn(sqlite3* db, const char* sql, Bind&& bind, CloudStatus* status, int64_t& retries);

}  // namespace

// Runs `body` inside BEGIN IMMEDIATE ... COMMIT, again from the start while the file is busy.
// `body` returns its status and sets `busy` when a statement found the file busy.
class SqliteTransaction {
public:
    template <class Body>
    static CloudStatus Run(SqliteDocumentStore& store, Body&& body) {
        sqlite3* db = store.db_;
        for (int attempt = 0; attempt < SqliteDocumentStore::kAttempts; ++attempt) {
            int rc = Exec(db, "BEGIN IMMEDIATE");
            if (Busy(rc)) {
                ++store.busyRetries_;
                Backoff(attempt);
                continue;
            }
            if (rc != SQLITE_OK) return SqlError(db, "cannot start a write");
            bool busy = false;
            CloudStatus status = body(busy);
            if (!status.Ok() || busy) {
                Exec(db, "ROLLBACK");
                if (!busy) return status;
                ++store.busyRetries_;
                Backoff(attempt);
                continue;
            }
            rc = Exec(db, "COMMIT");
            if (rc == SQLITE_OK) return {};
            Exec(db, "ROLLBACK");
            if (!Busy(rc)) return SqlError(db, "cannot finish a write");
            ++store.busyRetries_;
            Backoff(attempt);
        }
        return CloudStatus::Fail("the cloud file stayed busy");
    }
};

std::unique_ptr<SqliteDocumentStore> SqliteDocumentStore::Open(const std::filesystem::path& file, uint64_t seed,
                                                               std::string& error) {
    std::unique_ptr<SqliteDocumentStore> store(new SqliteDocumentStore());
    store->ids_.Seed(seed);
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the cloud file " + file.string() + ": " +
                (store->db_ ? sqlite3_errmsg(store->db_) : std::string("out of memory"));
        return nullptr;
    }
    sqlite3* db = store->db_;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // The mode is kept in the file; a second process opening it at the same moment may find the
    // file busy for the switch.
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < kAttempts && Busy(rc); ++attempt) {
        rc = Exec(db, "PRAGMA journal_mode=WAL");
        if (Busy(rc)) Backoff(attempt);
    }
    if (rc != SQLITE_OK) {
        error = "the cloud file " + file.string() + " is not usable: " + sqlite3_errmsg(db);
        return nullptr;
    }
    Exec(db, "PRAGMA synchronous=NORMAL");
    CloudStatus made = SqliteTransaction::Run(*store, [db](bool& busy) {
        const int rc = Exec(db,
                            "CREATE TABLE IF NOT EXISTS documents ("
                            " path TEXT PRIMARY KEY NOT NULL,"
                            " collection TEXT NOT NULL,"
                            " id TEXT NOT NULL,"
                            " data TEXT NOT NULL)");
        busy = Busy(rc);
        if (rc != SQLITE_OK && !busy) return SqlError(db, "cannot make the documents table");
        const int rc2 = busy ? rc : Exec(db, "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents(collection, id)");
        busy = Busy(rc2);
        if (rc2 != SQLITE_OK && !busy) return SqlError(db, "cannot make the documents index");
        return CloudStatus{};
    });
    if (!made.Ok()) {
        error = "the cloud file " + file.string() + " is not usable: " + made.error;
        return nullptr;
    }
    // The ids a run draws follow its seed and what the file already holds: the next run on the
    // same file, with the same seed, draws other ids, and two runs that open the file at the same
    // moment only redraw where they meet.
    int64_t retries = 0;
    const std::vector<std::string> count =
        ReadColumn(db, "SELECT count(*) FROM documents", [](Statement&) {}, nullptr, retries);
    const uint64_t held = count.empty() ? 0 : std::stoull(count.front());
    store->ids_.Seed(seed ^ (held * 0x9E3779B97F4A7C15ULL + 0xD1B54A32D192ED03ULL * (held != 0)));
    return store;
}

SqliteDocumentStore::~SqliteDocumentStore() { sqlite3_close_v2(db_); }

std::string SqliteDocumentStore::NewId() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    for (size_t i = 0; i < kIdLength; ++i) id += kAlphabet[ids_.Range(0, static_cast<int32_t>(sizeof kAlphabet - 1))];
    return id;
}

CloudRead SqliteDocumentStore::Get(const std::string& documentPath) {
    CloudRead read;
    auto path = ParseDocumentPath(documentPath, read.status);
    if (!path) return read;
    std::lock_guard guard(lock_);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Statement select(db_, "SELECT data FROM documents WHERE path = ?1");
        if (!select.Prepared()) {
            if (Busy(select.PrepareCode())) {
                ++busyRetries_;
                Backoff(attempt);
                continue;
            }
            read.status = SqlError(db_, "cannot read");
            return read;
        }
        select.Bind(1, path->path);
        const int rc = select.Step();
        if (rc == SQLITE_ROW) {
            read.document = ParseStored(select.Text(0), path->path, read.status);
            return read;
        }
        if (rc == SQLITE_DONE) return read;
        if (!Busy(rc)) {
            read.status = SqlError(db_, "cannot read");
            return read;
        }
        ++busyRetries_;
        Backoff(attempt);
    }
    read.status = CloudStatus::Fail("the cloud file stayed busy");
    return read;
}

CloudStatus SqliteDocumentStore::Set(const std::string& documentPath, const CloudValue& document) {
    CloudStatus status;
    auto path = ParseDocumentPath(documentPath, status);
    if (!path) return status;
    auto text = DocumentText(document, status);
    if (!text) return status;
    std::lock_guard guard(lock_);
    return SqliteTransaction::Run(*this, [&](bool& busy) {
        Statement put(db_,
                      "INSERT INTO documents(path, collection, id, data) VALUES(?1, ?2, ?3, ?4)"
                      " ON CONFLICT(path) DO UPDATE SET data = excluded.data");
        if (!put.Prepared()) return SqlError(db_, "cannot write");
        put.Bind(1, path->path);
        put.Bind(2, path->collection);
        put.Bind(3, path->id);
        put.Bind(4, *text);
        const int rc = put.Step();
        busy = Busy(rc);
        if (rc != SQLITE_DONE && !busy) return SqlError(db_, "cannot write");
        return CloudStatus{};
    });
}

CloudStatus SqliteDocumentStore::Add(const std::string& collectionPath, const CloudValue& document, std::string* newId) {
    CloudStatus status;
    auto collection = ParseCollectionPath(collectionPath, status);
    if (!collection) return status;
    auto text = DocumentText(document, status);
    if (!text) return status;
    std::lock_guard guard(lock_);
    std::string id;
    status = SqliteTransaction::Run(*this, [&](bool& busy) {
        // An id another writer took first is drawn again.
        for (int draw = 0; draw < kIdDraws; ++draw) {
            id = NewId();
            Statement insert(db_, "INSERT INTO documents(path, collection, id, data) VALUES(?1, ?2, ?3, ?4)");
            if (!insert.Prepared()) return SqlError(db_, "cannot add");
            insert.Bind(1, *collection + "/" + id);
            insert.Bind(2, *collection);
            insert.Bind(3, id);
            insert.Bind(4, *text);
            const int rc = insert.Step();
            if (rc == SQLITE_DONE) return CloudStatus{};
            busy = Busy(rc);
            if (busy) return CloudStatus{};
            if ((rc & 0xff) != SQLITE_CONSTRAINT) return SqlError(db_, "cannot add");
        }
        return CloudStatus::Fail("no free document id");
    });
    if (status.Ok() && newId) *newId = id;
    return status;
}

CloudStatus SqliteDocumentStore::Update(const std::string& documentPath, const CloudFieldUpdates& updates) {
    CloudStatus status;
    auto path = ParseDocumentPath(documentPath, status);
    if (!path) return status;
    if (updates.empty()) return {};
    std::lock_guard guard(lock_);
    return SqliteTransaction::Run(*this, [&](bool& busy) {
        Statement select(db_, "SELECT data FROM documents WHERE path = ?1");
        if (!select.Prepared()) return SqlError(db_, "cannot read");
        select.Bind(1, path->path);
        const int rc = select.Step();
        busy = Busy(rc);
        if (busy) return CloudStatus{};
        if (rc == SQLITE_DONE) return CloudStatus::Fail("no document \"" + path->path + "\" to update");
        if (rc != SQLITE_ROW) return SqlError(db_, "cannot read");
        CloudStatus parsed;
        auto document = ParseStored(select.Text(0), path->path, parsed);
        if (!document) return parsed;
        for (const auto& [field, value] : updates)
            if (std::string problem = SetCloudField(*document, field, value); !problem.empty())
                return CloudStatus::Fail(problem);
        CloudStatus sized;
        auto text = DocumentText(*document, sized);
        if (!text) return sized;
        Statement write(db_, "UPDATE documents SET data = ?2 WHERE path = ?1");
        if (!write.Prepared()) return SqlError(db_, "cannot write");
        write.Bind(1, path->path);
        write.Bind(2, *text);
        const int rc2 = write.Step();
        busy = Busy(rc2);
        if (rc2 != SQLITE_DONE && !busy) return SqlError(db_, "cannot write");
        return CloudStatus{};
    });
}

CloudStatus SqliteDocumentStore::Delete(const std::string& documentPath) {
    CloudStatus status;
    auto path = ParseDocumentPath(documentPath, status);
    if (!path) return status;
    std::lock_guard guard(lock_);
    return SqliteTransaction::Run(*this, [&](bool& busy) {
        Statement remove(db_, "DELETE FROM documents WHERE path = ?1");
        if (!remove.Prepared()) return SqlError(db_, "cannot delete");
        remove.Bind(1, path->path);
        const int rc = remove.Step();
        busy = Busy(rc);
        if (rc != SQLITE_DONE && !busy) return SqlError(db_, "cannot delete");
        return CloudStatus{};
    });
}

namespace {

// Runs a read that yields rows of one text column, again while the file is busy.
template <class Bind>
std::vector<std::string> ReadColumn(sqlite3* db, const char* sql, Bind&& bind, CloudStatus* status, int64_t& retries) {
    for (int attempt = 0; attempt < SqliteDocumentStore::kAttempts; ++attempt) {
        std::vector<std::string> rows;
        Statement select(db, sql);
        int rc = select.Prepared() ? SQLITE_ROW : select.PrepareCode();
        if (select.Prepared()) {
            bind(select);
            while ((rc = select.Step()) == SQLITE_ROW) rows.push_back(select.Text(0));
        }
        if (rc == SQLITE_DONE) return rows;
        if (!Busy(rc)) {
            if (status) *status = SqlError(db, "cannot list");
            return {};
        }
        ++retries;
        Backoff(attempt);
    }
    if (status) *status = CloudStatus::Fail("the cloud file stayed busy");
    return {};
}

}  // namespace

std::vector<std::string> SqliteDocumentStore::Collections(CloudStatus* status) {
    std::lock_guard guard(lock_);
    if (status) *status = {};
    std::set<std::string> names;
    for (const std::string& collection :
         ReadColumn(db_, "SELECT DISTINCT collection FROM documents", [](Statement&) {}, status, busyRetries_))
        names.insert(collection.substr(0, collection.find('/')));
    return {names.begin(), names.end()};
}

std::vector<CloudListEntry> SqliteDocumentStore::List(const std::string& collectionPath, CloudStatus* status) {
    CloudStatus parsed;
    auto collection = ParseCollectionPath(collectionPath, parsed);
    if (status) *status = parsed;
    if (!collection) return {};
    std::lock_guard guard(lock_);
    // Rows of the collection's own documents, as "id\n<data>".
    const std::vector<std::string> own = ReadColumn(
        db_, "SELECT id || char(10) || data FROM documents WHERE collection = ?1 ORDER BY id",
        [&](Statement& s) { s.Bind(1, *collection); }, status, busyRetries_);
    const std::string prefix = *collection + "/";
    const std::vector<std::string> below = ReadColumn(
        db_, "SELECT DISTINCT collection FROM documents WHERE substr(collection, 1, ?2) = ?1",
        [&](Statement& s) {
            s.Bind(1, prefix);
            s.Bind(2, static_cast<int64_t>(prefix.size()));
        },
        status, busyRetries_);
    std::map<std::string, CloudListEntry> entries;
    for (const std::string& row : own) {
        const size_t cut = row.find('\n');
        CloudListEntry& entry = entries[row.substr(0, cut)];
        entry.id = row.substr(0, cut);
        CloudStatus damaged;
        entry.document = ParseStored(row.substr(cut + 1), prefix + entry.id, damaged);
        if (!entry.document) entry.document = CloudValue::object();
    }
    for (const std::string& sub : below) {
        // "<id>/<sub-collection>[/...]" below the collection.
        const std::string rest = sub.substr(prefix.size());
        const size_t slash = rest.find('/');
        if (slash == std::string::npos) continue;
        const std::string id = rest.substr(0, slash);
        const size_t end = rest.find('/', slash + 1);
        const std::string name = rest.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
        CloudListEntry& entry = entries[id];
        entry.id = id;
        if (std::find(entry.subCollections.begin(), entry.subCollections.end(), name) == entry.subCollections.end())
            entry.subCollections.push_back(name);
    }
    std::vector<CloudListEntry> out;
    for (auto& [id, entry] : entries) {
        std::sort(entry.subCollections.begin(), entry.subCollections.end());
        out.push_back(std::move(entry));
    }
    return out;
}

std::string SqliteDocumentStore::IntegrityCheck() {
    std::lock_guard guard(lock_);
    CloudStatus status;
    const std::vector<std::string> rows =
        ReadColumn(db_, "PRAGMA integrity_check", [](Statement&) {}, &status, busyRetries_);
    if (!status.Ok()) return status.error;
    std::string out;
    for (const std::string& row : rows) out += (out.empty() ? "" : "\n") + row;
    return out;
}

}  // namespace gatehold::platform
