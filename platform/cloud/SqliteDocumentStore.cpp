#include "platform/cloud/SqliteDocumentStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/Log.h"
#include "platform/cloud/CloudJsonReader.h"

namespace gatehold::platform {

namespace {

bool Busy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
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

// Ends a write that failed. A failed commit may have ended it already, and a rollback of none
// would only put its own complaint where the commit's reason is.
void Rollback(sqlite3* db) {
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
}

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

// Another process may have written anything into the file: a stored document is read within
// the bounds a write keeps to.
std::optional<CloudValue> ParseStored(const std::string& text, const std::string& path, CloudStatus& status) {
    const std::string damaged = "the stored document \"" + path + "\" is damaged: ";
    if (text.size() > CloudLimits::kMaxDocumentBytes) {
        status = CloudStatus::Fail(damaged + "larger than " + std::to_string(CloudLimits::kMaxDocumentBytes) + " bytes");
        return std::nullopt;
    }
    CloudJsonReader::Problem problem;
    std::optional<CloudValue> value = CloudJsonReader::Parse(text, problem);
    if (!value) {
        status = CloudStatus::Fail(damaged + problem.Text());
        return std::nullopt;
    }
    if (!value->is_object()) {
        status = CloudStatus::Fail(damaged + "not a map of fields");
        return std::nullopt;
    }
    return value;
}

// What sqlite_master holds in a cloud file of ours.
bool OwnSchemaEntry(const std::string& entry) {
    return entry == "table documents" || entry == "index documents_by_collection" ||
           entry.rfind("index sqlite_autoindex_documents_", 0) == 0;
}

}  // namespace

// Runs `body` inside BEGIN IMMEDIATE ... COMMIT, again from the start while the file is busy.
// `body` returns its status and sets `busy` when a statement found the file busy.
class SqliteTransaction {
public:
    template <class Body>
    static CloudStatus Run(SqliteDocumentStore& store, Body&& body) {
        if (auto refused = store.Refused(true)) return *refused;
        sqlite3* db = store.db_;
        while (true) {
            int rc = Exec(db, "BEGIN IMMEDIATE");
            if (Busy(rc)) {
                if (!store.Wait()) return store.StayedLocked();
                continue;
            }
            if (rc != SQLITE_OK) return SqlError(db, "cannot start a write");
            bool busy = false;
            CloudStatus status = body(busy);
            if (!status.Ok() || busy) {
                Rollback(db);
                if (!busy) return status;
                if (!store.Wait()) return store.StayedLocked();
                continue;
            }
            rc = Exec(db, "COMMIT");
            if (rc == SQLITE_OK) return {};
            // Read before the rollback, which would report its own trouble in its place.
            const CloudStatus failed = SqlError(db, "cannot finish a write");
            Rollback(db);
            if (!Busy(rc)) return failed;
            if (!store.Wait()) return store.StayedLocked();
        }
    }
};

std::unique_ptr<SqliteDocumentStore> SqliteDocumentStore::Open(const std::filesystem::path& file, uint64_t seed,
                                                               std::string& error, Access access) {
    std::unique_ptr<SqliteDocumentStore> store(new SqliteDocumentStore());
    store->ids_.Seed(seed);
    store->file_ = file.string();
    store->access_ = access;
    // A reader opens the file as a writer would, bar making it: a read-only connection to a file
    // in WAL mode could not tidy its side files away when it closes. It writes nothing all the
    // same: the store refuses every write, and so does the connection.
    const int flags = SQLITE_OPEN_READWRITE | (access == Access::Read ? 0 : SQLITE_OPEN_CREATE) | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the cloud file " + file.string() + ": " +
                (store->db_ ? sqlite3_errmsg(store->db_) : std::string("out of memory"));
        return nullptr;
    }
    sqlite3* db = store->db_;
    sqlite3_busy_handler(db, &SqliteDocumentStore::OnBusy, store.get());
    sqlite3_extended_result_codes(db, 1);
    if (access == Access::Read) Exec(db, "PRAGMA query_only=1");
    const std::string unusable = "the cloud file " + file.string() + " is not usable: ";
    // Whose file it is is settled before anything in it may change.
    CloudStatus read;
    const std::string foreign = store->ForeignContent(read);
    if (!read.Ok()) {
        error = unusable + read.error;
        return nullptr;
    }
    if (!foreign.empty()) {
        error = "the file " + file.string() + " is not a cloud file: " + foreign;
        return nullptr;
    }
    if (access == Access::ReadWrite) {
        // The mode is kept in the file; a second process opening it at the same moment may find
        // the file busy for the switch.
        store->waitedMs_ = store->waitSteps_ = 0;
        int rc;
        while (Busy(rc = Exec(db, "PRAGMA journal_mode=WAL")))
            if (!store->Wait()) break;
        if (rc != SQLITE_OK) {
            error = unusable + sqlite3_errmsg(db);
            return nullptr;
        }
        Exec(db, "PRAGMA synchronous=NORMAL");
        if (!store->hasTable_) {
            CloudStatus made = SqliteTransaction::Run(*store, [db](bool& busy) {
                const int rc = Exec(db,
                                    "CREATE TABLE IF NOT EXISTS documents ("
                                    " path TEXT PRIMARY KEY NOT NULL,"
                                    " collection TEXT NOT NULL,"
                                    " id TEXT NOT NULL,"
                                    " data TEXT NOT NULL)");
                busy = Busy(rc);
                if (rc != SQLITE_OK && !busy) return SqlError(db, "cannot make the documents table");
                const int rc2 =
                    busy ? rc : Exec(db, "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents(collection, id)");
                busy = Busy(rc2);
                if (rc2 != SQLITE_OK && !busy) return SqlError(db, "cannot make the documents index");
                return CloudStatus{};
            });
            if (!made.Ok()) {
                error = unusable + made.error;
                return nullptr;
            }
            store->hasTable_ = true;
        }
    }
    // The ids a run draws follow its seed and what the file already holds: the next run on the
    // same file, with the same seed, draws other ids, and two runs that open the file at the same
    // moment only redraw where they meet.
    uint64_t held = 0;
    if (store->hasTable_) {
        store->waitedMs_ = store->waitSteps_ = 0;
        const std::vector<std::string> count = store->ReadRows("SELECT count(*) FROM documents", [](Statement&) {}, nullptr);
        held = count.empty() ? 0 : std::stoull(count.front());
    }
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
    if (auto refused = Refused(false)) {
        read.status = *refused;
        return read;
    }
    if (!hasTable_) return read;
    while (true) {
        Statement select(db_, "SELECT data FROM documents WHERE path = ?1");
        if (!select.Prepared()) {
            if (Busy(select.PrepareCode())) {
                if (Wait()) continue;
                read.status = StayedLocked();
                return read;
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
        if (!Wait()) {
            read.status = StayedLocked();
            return read;
        }
    }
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

template <class Bind>
std::vector<std::string> SqliteDocumentStore::ReadRows(const char* sql, Bind&& bind, CloudStatus* status) {
    while (true) {
        std::vector<std::string> rows;
        Statement select(db_, sql);
        int rc = select.Prepared() ? SQLITE_ROW : select.PrepareCode();
        if (select.Prepared()) {
            bind(select);
            while ((rc = select.Step()) == SQLITE_ROW) rows.push_back(select.Text(0));
        }
        if (rc == SQLITE_DONE) return rows;
        if (!Busy(rc)) {
            if (status) *status = SqlError(db_, "cannot list");
            return {};
        }
        if (!Wait()) {
            const CloudStatus locked = StayedLocked();
            if (status) *status = locked;
            return {};
        }
    }
}

std::string SqliteDocumentStore::ForeignContent(CloudStatus& status) {
    waitedMs_ = waitSteps_ = 0;
    const std::vector<std::string> entries =
        ReadRows("SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name", [](Statement&) {}, &status);
    if (!status.Ok()) {
        if (!offline_.load()) status = CloudStatus::Fail(std::string("its tables do not read: ") + sqlite3_errmsg(db_));
        return {};
    }
    for (const std::string& entry : entries)
        if (!OwnSchemaEntry(entry)) return "it holds the " + entry.substr(0, entry.find(' ')) + " \"" + entry.substr(entry.find(' ') + 1) + "\"";
    hasTable_ = std::find(entries.begin(), entries.end(), "table documents") != entries.end();
    if (!hasTable_) return {};
    const std::vector<std::string> columns =
        ReadRows("SELECT name FROM pragma_table_info('documents') ORDER BY cid", [](Statement&) {}, &status);
    if (!status.Ok()) return {};
    if (columns != std::vector<std::string>{"path", "collection", "id", "data"})
        return "its table \"documents\" is not the cloud's";
    return {};
}

std::optional<CloudStatus> SqliteDocumentStore::Refused(bool writes) {
    waitedMs_ = waitSteps_ = 0;
    if (offline_.load()) return CloudStatus::Fail(OfflineReason());
    if (writes && access_ == Access::Read) return CloudStatus::Fail("the cloud file " + file_ + " is open for reading only");
    return std::nullopt;
}

bool SqliteDocumentStore::Wait() {
    if (waitedMs_ >= lockWaitMs) return false;
    // Short at first: a competing writer holds the file for a few milliseconds per write.
    const int step = std::min({1 + waitSteps_, 25, lockWaitMs - waitedMs_});
    std::this_thread::sleep_for(std::chrono::milliseconds(step));
    waitedMs_ += step;
    ++waitSteps_;
    ++busyRetries_;
    return true;
}

int SqliteDocumentStore::OnBusy(void* store, int) { return static_cast<SqliteDocumentStore*>(store)->Wait() ? 1 : 0; }

CloudStatus SqliteDocumentStore::StayedLocked() {
    std::string reason = "the cloud file " + file_ + " stayed locked by another process for " +
                         std::to_string(lockWaitMs) + " ms";
    if (!offline_.exchange(true)) {
        {
            std::lock_guard guard(reasonLock_);
            offlineReason_ = "offline: " + reason;
        }
        Log::Warning("Cloud: " + reason + "; the cloud is offline for the rest of the run");
    }
    return CloudStatus::Fail(reason);
}

std::string SqliteDocumentStore::OfflineReason() {
    std::lock_guard guard(reasonLock_);
    return offlineReason_;
}

std::vector<std::string> SqliteDocumentStore::Collections(CloudStatus* status) {
    std::lock_guard guard(lock_);
    if (status) *status = {};
    if (auto refused = Refused(false)) {
        if (status) *status = *refused;
        return {};
    }
    if (!hasTable_) return {};
    std::set<std::string> names;
    for (const std::string& collection : ReadRows("SELECT DISTINCT collection FROM documents", [](Statement&) {}, status))
        names.insert(collection.substr(0, collection.find('/')));
    return {names.begin(), names.end()};
}

std::vector<CloudListEntry> SqliteDocumentStore::List(const std::string& collectionPath, CloudStatus* status) {
    CloudStatus parsed;
    auto collection = ParseCollectionPath(collectionPath, parsed);
    if (status) *status = parsed;
    if (!collection) return {};
    std::lock_guard guard(lock_);
    if (auto refused = Refused(false)) {
        if (status) *status = *refused;
        return {};
    }
    if (!hasTable_) return {};
    // Rows of the collection's own documents, as "id\n<data>".
    const std::vector<std::string> own =
        ReadRows("SELECT id || char(10) || data FROM documents WHERE collection = ?1 ORDER BY id",
                 [&](Statement& s) { s.Bind(1, *collection); }, status);
    if (status && !status->Ok()) return {};
    const std::string prefix = *collection + "/";
    const std::vector<std::string> below = ReadRows(
        "SELECT DISTINCT collection FROM documents WHERE substr(collection, 1, ?2) = ?1",
        [&](Statement& s) {
            s.Bind(1, prefix);
            s.Bind(2, static_cast<int64_t>(prefix.size()));
        },
        status);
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
    if (auto refused = Refused(false)) return refused->error;
    CloudStatus status;
    const std::vector<std::string> rows = ReadRows("PRAGMA integrity_check", [](Statement&) {}, &status);
    if (!status.Ok()) return status.error;
    std::string out;
    for (const std::string& row : rows) out += (out.empty() ? "" : "\n") + row;
    return out;
}

}  // namespace gatehold::platform
