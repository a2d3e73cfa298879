/*
 * Keeps a document store in one SQLite table, a row per document, with its text as JSON and its
 * search keys in columns beside it. Reads and writes check their paths, take lock_ and ask
 * Refused, which also starts a fresh waiting time for the file's lock. Writes then run as a body
 * inside SqliteTransaction::Run, while reads mostly go through ReadRows; both repeat themselves
 * from the start while another process holds the file. Wait counts the time spent, and once it
 * runs out StayedLocked takes the store offline for the rest of the run. Open must settle whose
 * file it is, and which columns it has, before the other methods can choose their statements.
 */
#include "platform/cloud/SqliteDocumentStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "platform/Log.h"
#include "platform/cloud/CloudIndexKeys.h"
#include "platform/cloud/StoredDocument.h"

namespace gatehold::platform {

namespace {

// Extended result codes are switched on in Open, so the kind of error sits in the low byte:
// SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. Comparing the whole code would
// miss such variants and report a passing lock as a failure.
bool Busy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// One prepared statement, finalised on every way out.
class Statement {
public:
    // A failed prepare leaves stmt_ null and keeps the code for PrepareCode, so callers must check
    // Prepared before they bind or step. Finalising a null statement does nothing, which lets the
    // destructor run either way.
    Statement(sqlite3* db, const char* sql) : db_(db) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return rc_ == SQLITE_OK && stmt_; }
    int PrepareCode() const { return rc_; }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a caller may bind a temporary or a
    // string that dies before the step.
    void Bind(int index, const std::string& text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    void Bind(int index, const std::optional<int64_t>& value) {
        if (value) Bind(index, *value);
        else sqlite3_bind_null(stmt_, index);
    }
    void Bind(int index, const std::optional<std::string>& value) {
        if (value) Bind(index, *value);
        else sqlite3_bind_null(stmt_, index);
    }
    // The keys a search finds the document by, from parameter `first` on.
    void BindKeys(int first, const CloudIndexKeys& keys) {
        // The four keys take consecutive parameters in the order family, number, version, pick,
        // and the SQL of each caller must list them so. Set starts at 5 and fills ?5 to ?8, while
        // Update starts at 3 and fills ?3 to ?6.
        Bind(first, keys.family);
        Bind(first + 1, keys.number);
        Bind(first + 2, keys.version);
        Bind(first + 3, keys.pick);
    }
    sqlite3_stmt* Handle() const { return stmt_; }
    int64_t Int64(int column) const { return sqlite3_column_int64(stmt_, column); }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int column) const {
        // The text is asked for before its size: sqlite3_column_text may convert the value, and
        // the byte count then belongs to the converted text. Integer columns therefore read as
        // decimal text, and NULL reads as an empty string.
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
    // A finished statement reports SQLITE_DONE; it is turned into SQLITE_OK so that callers have
    // one value to test for success.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The message is that of the latest call on the connection, so this has to run before anything
// else uses `db`.
CloudStatus SqlError(sqlite3* db, const std::string& what) { return CloudStatus::Fail(what + ": " + sqlite3_errmsg(db)); }

// Ends a write that failed. A failed commit may have ended it already, and a rollback of none
// would only put its own complaint where the commit's reason is.
void Rollback(sqlite3* db) {
    // Autocommit is off exactly while a transaction is open, which makes this call harmless after
    // SQLite has already rolled back by itself.
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
}

std::optional<StoredDocument::Path> ParseDocumentPath(const std::string& path, CloudStatus& status) {
    return StoredDocument::DocumentPath(path, status);
}
std::optional<std::string> ParseCollectionPath(const std::string& path, CloudStatus& status) {
    return StoredDocument::CollectionPath(path, status);
}
std::optional<std::string> DocumentText(const CloudValue& document, CloudStatus& status) {
    return StoredDocument::Text(document, status);
}
std::optional<CloudValue> ParseStored(const std::string& text, const std::string& path, CloudStatus& status) {
    return StoredDocument::Parse(text, path, status);
}

// What sqlite_master holds in a cloud file of ours.
bool OwnSchemaEntry(const std::string& entry) {
    // Entries have the form "type name", as ForeignContent's query builds them. An index added to
    // kIndexes must be added here too, or the next Open would take the store's own file for a
    // foreign one. The autoindex is the one SQLite makes itself for the primary key on path,
    // matched by its prefix because SQLite numbers it.
    return entry == "table documents" || entry == "index documents_by_collection" || entry == "index documents_pick" ||
           entry == "index documents_pick_any" || entry == "index documents_numbered" || entry == "index documents_unkeyed" ||
           entry.rfind("index sqlite_autoindex_documents_", 0) == 0;
}

// Both lists are compared with the table's columns as a whole, order included. The keyed list is
// the plain one followed by the four key columns, in the order in which MakeTables creates or adds
// them; changing one place without the other makes files unreadable to Open.
const std::vector<std::string> kPlainColumns = {"path", "collection", "id", "data"};
const std::vector<std::string> kKeyedColumns = {"path", "collection", "id", "data", "family", "number", "version", "pick"};

// The search's indexes (CloudIndexKeys.h); a row another writer left without keys is found
// through the last one, which holds only such rows.
const char* const kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents(collection, id)",
    "CREATE INDEX IF NOT EXISTS documents_pick ON documents(collection, version, pick, path)",
    "CREATE INDEX IF NOT EXISTS documents_pick_any ON documents(collection, pick, path)",
    "CREATE INDEX IF NOT EXISTS documents_numbered ON documents(family, version, number) WHERE family IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS documents_unkeyed ON documents(collection) WHERE pick IS NULL",
};

}  // namespace

// Runs `body` inside BEGIN IMMEDIATE ... COMMIT, again from the start while the file is busy.
// `body` returns its status and sets `busy` when a statement found the file busy.
class SqliteTransaction {
public:
    // The caller holds lock_, except in Open, where nobody else has the store yet. `body` may run
    // several times, so whatever it leaves in captured variables must be set anew on each run. One
    // waiting time, started by Refused, covers BEGIN, the body and COMMIT with all their repeats.
    template <class Body>
    static CloudStatus Run(SqliteDocumentStore& store, Body&& body) {
        if (auto refused = store.Refused(true)) return *refused;
        sqlite3* db = store.db_;
        while (true) {
            // IMMEDIATE takes the write lock before the body reads anything. A body that reads a
            // row and then writes it back, as Update does, thus cannot have another writer slip in
            // between.
            int rc = Exec(db, "BEGIN IMMEDIATE");
            if (Busy(rc)) {
                if (!store.Wait()) return store.StayedLocked();
                continue;
            }
            if (rc != SQLITE_OK) return SqlError(db, "cannot start a write");
            bool busy = false;
            // The body's statements are local to it and so are finalised when it returns, before
            // the COMMIT or ROLLBACK that follows.
            CloudStatus status = body(busy);
            // `busy` outranks the returned status: a body that met a lock returns an empty status
            // with `busy` set, and is rolled back and run again. Without `busy`, a failed status
            // ends the operation with nothing written.
            if (!status.Ok() || busy) {
                Rollback(db);
                if (!busy) return status;
                // SQLite's own busy handler also calls Wait, so when a statement comes back busy
                // the time is often used up and this returns false at once. SQLite can also report
                // busy without asking the handler, and then the pause happens here.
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

// Gives null with `error` set on failure; the half-open store is then destroyed by its unique_ptr,
// which closes the connection. The order matters: connect, set the busy handler, check the
// content, make or widen the table, and seed the ids last, because their seed depends on the
// number of rows.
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
    // SQLite usually hands back a connection even when opening fails, and the message is read from
    // it. It is null only when there was no memory for it, hence the fixed text.
    if (sqlite3_open_v2(file.string().c_str(), &store->db_, flags, nullptr) != SQLITE_OK) {
        error = "cannot open the cloud file " + file.string() + ": " +
                (store->db_ ? sqlite3_errmsg(store->db_) : std::string("out of memory"));
        return nullptr;
    }
    sqlite3* db = store->db_;
    // Set before the first read, so that ForeignContent already waits for a locked file. The
    // handler keeps a raw pointer to the store, which stays valid because the store lives on the
    // heap and closes the connection in its destructor.
    sqlite3_busy_handler(db, &SqliteDocumentStore::OnBusy, store.get());
    sqlite3_extended_result_codes(db, 1);
    if (access == Access::Read) Exec(db, "PRAGMA query_only=1");
    const std::string unusable = "the cloud file " + file.string() + " is not usable: ";
    // Whose file it is is settled before anything in it may change.
    CloudStatus read;
    // Besides naming foreign content, this call sets hasTable_ and hasKeys_, on which the steps
    // below rely.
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
        // When the waiting time runs out the loop leaves with `rc` still busy, and the check below
        // turns that into a failed Open.
        while (Busy(rc = Exec(db, "PRAGMA journal_mode=WAL")))
            if (!store->Wait()) break;
        if (rc != SQLITE_OK) {
            error = unusable + sqlite3_errmsg(db);
            return nullptr;
        }
        // In WAL mode this setting syncs at checkpoints instead of at each commit: a power cut may
        // lose the latest commits but does not corrupt the file.
        Exec(db, "PRAGMA synchronous=NORMAL");
        if (!store->hasTable_ || !store->hasKeys_) {
            // Table, columns, keys and indexes are made in one transaction, so another process
            // sees the file either before the change or after it. The flags are set only once that
            // transaction has committed.
            CloudStatus made = SqliteTransaction::Run(*store, [&store](bool& busy) { return store->MakeTables(busy); });
            if (!made.Ok()) {
                error = unusable + made.error;
                return nullptr;
            }
            store->hasTable_ = store->hasKeys_ = true;
        }
    }
    // The ids a run draws follow its seed and what the file already holds: the next run on the
    // same file, with the same seed, draws other ids, and two runs that open the file at the same
    // moment only redraw where they meet.
    uint64_t held = 0;
    if (store->hasTable_) {
        store->waitedMs_ = store->waitSteps_ = 0;
        const std::vector<std::string> count = store->ReadRows("SELECT count(*) FROM documents", [](Statement&) {}, nullptr);
        // A count that could not be read is taken as 0, so this read alone does not make Open
        // fail.
        held = count.empty() ? 0 : std::stoull(count.front());
    }
    // An empty file leaves the seed as it was: with `held` 0 both products are 0, and seed 7 stays
    // 7. From one row on, the count is mixed in with unsigned arithmetic that wraps, so seed 7
    // over one row and seed 7 over two rows start different sequences.
    store->ids_.Seed(seed ^ (held * 0x9E3779B97F4A7C15ULL + 0xD1B54A32D192ED03ULL * (held != 0)));
    return store;
}

// Also runs for a store whose Open failed, perhaps with db_ still null, which SQLite accepts and
// ignores.
SqliteDocumentStore::~SqliteDocumentStore() { sqlite3_close_v2(db_); }

std::string SqliteDocumentStore::NewId() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    // Each character advances ids_, so callers hold lock_. sizeof counts the terminating NUL as
    // well, so the bound passed is 63 - 1 = 62, the number of letters and digits. Nothing here
    // checks whether the id is free; Add and AddAll learn that from the insert.
    for (size_t i = 0; i < kIdLength; ++i) id += kAlphabet[ids_.Range(0, static_cast<int32_t>(sizeof kAlphabet - 1))];
    return id;
}

// A missing document is no error: `read` comes back as it was made, without a document. A row
// whose text does not parse reports its trouble through the status instead.
CloudRead SqliteDocumentStore::Get(const std::string& documentPath) {
    CloudRead read;
    auto path = ParseDocumentPath(documentPath, read.status);
    if (!path) return read;
    std::lock_guard guard(lock_);
    if (auto refused = Refused(false)) {
        read.status = *refused;
        return read;
    }
    // A file opened for reading may hold no table yet and then reads as empty. Without this check
    // the SELECT would fail to prepare.
    if (!hasTable_) return read;
    while (true) {
        // Made anew on each turn of the loop, so a retry starts from a fresh statement after the
        // busy one was finalised.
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

// Creates the document or replaces it whole. Path and text are checked before the lock is taken,
// so a refused document costs no transaction.
CloudStatus SqliteDocumentStore::Set(const std::string& documentPath, const CloudValue& document) {
    CloudStatus status;
    auto path = ParseDocumentPath(documentPath, status);
    if (!path) return status;
    auto text = DocumentText(document, status);
    if (!text) return status;
    std::lock_guard guard(lock_);
    return SqliteTransaction::Run(*this, [&](bool& busy) {
        // On a conflict the collection and id columns are left alone: they come from the same path
        // as the existing row and cannot differ.
        Statement put(db_,
                      "INSERT INTO documents(path, collection, id, data, family, number, version, pick)"
                      " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(path) DO UPDATE SET data = excluded.data,"
                      " family = excluded.family, number = excluded.number, version = excluded.version, pick = excluded.pick");
        if (!put.Prepared()) return SqlError(db_, "cannot write");
        put.Bind(1, path->path);
        put.Bind(2, path->collection);
        put.Bind(3, path->id);
        put.Bind(4, *text);
        // The keys are taken from the new document and written by the same statement as its text.
        // Were they left behind, Pick and NearestNumbered would go on finding the document by its
        // old values.
        put.BindKeys(5, CloudIndexKeys::Of(path->collection, path->path, &document));
        const int rc = put.Step();
        busy = Busy(rc);
        if (rc != SQLITE_DONE && !busy) return SqlError(db_, "cannot write");
        return CloudStatus{};
    });
}

// `newId` is written only on success. If the file is busy the whole body runs again and draws new
// ids, so the id handed out is the one from the run that committed.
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
            Statement insert(db_,
                             "INSERT INTO documents(path, collection, id, data, family, number, version, pick)"
                             " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
            if (!insert.Prepared()) return SqlError(db_, "cannot add");
            const std::string path = *collection + "/" + id;
            insert.Bind(1, path);
            insert.Bind(2, *collection);
            insert.Bind(3, id);
            insert.Bind(4, *text);
            insert.BindKeys(5, CloudIndexKeys::Of(*collection, path, &document));
            const int rc = insert.Step();
            if (rc == SQLITE_DONE) return CloudStatus{};
            busy = Busy(rc);
            if (busy) return CloudStatus{};
            // A path already taken fails on the primary key with the extended code 1555, and 1555
            // & 0xff is 19, SQLITE_CONSTRAINT. Such a failure undoes just this insert and leaves
            // the transaction open, so the loop can draw again; other errors end the add.
            if ((rc & 0xff) != SQLITE_CONSTRAINT) return SqlError(db_, "cannot add");
        }
        return CloudStatus::Fail("no free document id");
    });
    if (status.Ok() && newId) *newId = id;
    return status;
}

// Adds all the documents or none, in one transaction. The texts are made first, so one document
// that cannot be stored stops the call before the file is touched.
CloudStatus SqliteDocumentStore::AddAll(const std::string& collectionPath, const std::vector<CloudValue>& documents,
                                        std::vector<std::string>* newIds) {
    CloudStatus status;
    auto collection = ParseCollectionPath(collectionPath, status);
    if (!collection) return status;
    std::vector<std::string> texts;
    texts.reserve(documents.size());
    for (const CloudValue& document : documents) {
        auto text = DocumentText(document, status);
        if (!text) return status;
        texts.push_back(std::move(*text));
    }
    std::lock_guard guard(lock_);
    std::vector<std::string> ids;
    status = SqliteTransaction::Run(*this, [&](bool& busy) {
        // The ids of an earlier run were rolled back with it; kept, they would be returned beside
        // the new ones.
        ids.clear();
        Statement insert(db_,
                         "INSERT INTO documents(path, collection, id, data, family, number, version, pick)"
                         " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        if (!insert.Prepared()) return SqlError(db_, "cannot add");
        for (size_t i = 0; i < documents.size(); ++i) {
            bool added = false;
            for (int draw = 0; draw < kIdDraws && !added; ++draw) {
                const std::string id = NewId();
                const std::string path = *collection + "/" + id;
                // The statement is reused for the whole batch, and SQLite refuses new bindings on
                // one that has been stepped and not reset. The code returned here merely repeats
                // the last step's error, which was dealt with already.
                sqlite3_reset(insert.Handle());
                insert.Bind(1, path);
                insert.Bind(2, *collection);
                insert.Bind(3, id);
                insert.Bind(4, texts[i]);
                insert.BindKeys(5, CloudIndexKeys::Of(*collection, path, &documents[i]));
                const int rc = insert.Step();
                busy = Busy(rc);
                if (busy) return CloudStatus{};
                if (rc == SQLITE_DONE) {
                    ids.push_back(id);
                    added = true;
                } else if ((rc & 0xff) != SQLITE_CONSTRAINT) {
                    return SqlError(db_, "cannot add");
                }
            }
            // The documents inserted before this one are rolled back with the failure.
            if (!added) return CloudStatus::Fail("no free document id");
        }
        return CloudStatus{};
    });
    // The ids are appended in the order of `documents`, behind whatever the caller's vector
    // already held; Add, by contrast, overwrites its string.
    if (status.Ok() && newIds) newIds->insert(newIds->end(), ids.begin(), ids.end());
    return status;
}

// Reads the row, changes the fields in memory and writes the whole text back inside one
// transaction, so two updates of one document both take effect.
CloudStatus SqliteDocumentStore::Update(const std::string& documentPath, const CloudFieldUpdates& updates) {
    CloudStatus status;
    auto path = ParseDocumentPath(documentPath, status);
    if (!path) return status;
    // With nothing to change the call succeeds without looking whether the document exists.
    if (updates.empty()) return {};
    std::lock_guard guard(lock_);
    return SqliteTransaction::Run(*this, [&](bool& busy) {
        Statement select(db_, "SELECT data FROM documents WHERE path = ?1");
        if (!select.Prepared()) return SqlError(db_, "cannot read");
        select.Bind(1, path->path);
        const int rc = select.Step();
        busy = Busy(rc);
        if (busy) return CloudStatus{};
        // An update does not create a document; that is left to Set and Add.
        if (rc == SQLITE_DONE) return CloudStatus::Fail("no document \"" + path->path + "\" to update");
        if (rc != SQLITE_ROW) return SqlError(db_, "cannot read");
        CloudStatus parsed;
        auto document = ParseStored(select.Text(0), path->path, parsed);
        if (!document) return parsed;
        // The first field that cannot be set abandons the update. The earlier ones changed just
        // the copy in memory, so the row keeps its old text.
        for (const auto& [field, value] : updates)
            if (std::string problem = SetCloudField(*document, field, value); !problem.empty())
                return CloudStatus::Fail(problem);
        CloudStatus sized;
        // Fields that were each accepted can still add up to a document that may not be stored, so
        // the result passes the same check as a document given to Set.
        auto text = DocumentText(*document, sized);
        if (!text) return sized;
        Statement write(db_, "UPDATE documents SET data = ?2, family = ?3, number = ?4, version = ?5, pick = ?6 WHERE path = ?1");
        if (!write.Prepared()) return SqlError(db_, "cannot write");
        write.Bind(1, path->path);
        write.Bind(2, *text);
        // A changed field may be one the keys are taken from, so they are worked out again from
        // the whole document.
        write.BindKeys(3, CloudIndexKeys::Of(path->collection, path->path, &*document));
        const int rc2 = write.Step();
        busy = Busy(rc2);
        if (rc2 != SQLITE_DONE && !busy) return SqlError(db_, "cannot write");
        return CloudStatus{};
    });
}

// Deleting a document that is not there succeeds, since a DELETE that matches no row still
// finishes normally. Just the row with this exact path goes; documents in collections below it
// keep their rows.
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
    // Gives the first column of each row as text, so callers needing more join several columns
    // into one. The caller holds lock_ and has restarted the waiting time. Failure returns an
    // empty list, which looks like no rows unless `status` is passed; success leaves `status`
    // untouched.
    while (true) {
        // Declared inside the loop, so rows read before a lock was met are dropped and do not
        // appear twice after the retry.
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
            // Called even when the caller wants no status, because this call is what takes the
            // store offline.
            const CloudStatus locked = StayedLocked();
            if (status) *status = locked;
            return {};
        }
    }
}

// Returns what makes the file foreign, or an empty string if it is the cloud's or still empty.
// SQLite reads little when it opens a file, so one that is no database at all shows itself at this
// first query, through `status`.
std::string SqliteDocumentStore::ForeignContent(CloudStatus& status) {
    waitedMs_ = waitSteps_ = 0;
    const std::vector<std::string> entries =
        ReadRows("SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name", [](Statement&) {}, &status);
    if (!status.Ok()) {
        // If the file stayed locked, the status already says so and is kept; other failures get
        // wording that fits Open's message.
        if (!offline_.load()) status = CloudStatus::Fail(std::string("its tables do not read: ") + sqlite3_errmsg(db_));
        return {};
    }
    // An entry "table notes" is cut at its first space and reported as: it holds the table
    // "notes".
    for (const std::string& entry : entries)
        if (!OwnSchemaEntry(entry)) return "it holds the " + entry.substr(0, entry.find(' ')) + " \"" + entry.substr(entry.find(' ') + 1) + "\"";
    hasTable_ = std::find(entries.begin(), entries.end(), "table documents") != entries.end();
    if (!hasTable_) return {};
    const std::vector<std::string> columns =
        ReadRows("SELECT name FROM pragma_table_info('documents') ORDER BY cid", [](Statement&) {}, &status);
    if (!status.Ok()) return {};
    if (columns != kPlainColumns && columns != kKeyedColumns) return "its table \"documents\" is not the cloud's";
    hasKeys_ = columns == kKeyedColumns;
    return {};
}

// Gives the failure to return, or nothing if the operation may go on. It must come first in an
// operation, since it also restarts the waiting time; without that, an operation would inherit the
// time spent by the one before.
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

// SQLite calls this from inside a step while the file is locked; 1 makes it try again, 0 makes the
// statement return busy. Its own count of calls is ignored, because the store's count also covers
// the pauses made outside SQLite.
int SqliteDocumentStore::OnBusy(void* store, int) { return static_cast<SqliteDocumentStore*>(store)->Wait() ? 1 : 0; }

CloudStatus SqliteDocumentStore::StayedLocked() {
    std::string reason = "the cloud file " + file_ + " stayed locked by another process for " +
                         std::to_string(lockWaitMs) + " ms";
    // The exchange lets just the first caller through, so the reason is stored and the warning
    // logged once. Nothing sets offline_ back, and later operations are turned away by Refused.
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
    // The reason has a lock of its own because Refused asks for it while the operation already
    // holds lock_.
    std::lock_guard guard(reasonLock_);
    return offlineReason_;
}

// Gives the top-level names only, sorted and without repeats: "users" and "users/u1/items" both
// yield "users".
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

// Joins two sources by id: the documents stored directly in the collection, and the collections
// lying deeper under it. A failed read returns an empty list with the status set.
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
    // The beginning is compared as plain text, so characters that LIKE would treat as wildcards
    // match only themselves. For "users" the prefix is "users/", 6 characters: "users/u1/items"
    // matches, and "users2/u1/items" does not, because its first 6 are "users2".
    const std::vector<std::string> below = ReadRows(
        "SELECT DISTINCT collection FROM documents WHERE substr(collection, 1, ?2) = ?1",
        [&](Statement& s) {
            s.Bind(1, prefix);
            s.Bind(2, static_cast<int64_t>(prefix.size()));
        },
        status);
    std::map<std::string, CloudListEntry> entries;
    for (const std::string& row : own) {
        // The first newline ends the id, so this relies on ids holding none; later newlines belong
        // to the data.
        const size_t cut = row.find('\n');
        CloudListEntry& entry = entries[row.substr(0, cut)];
        entry.id = row.substr(0, cut);
        CloudStatus damaged;
        entry.document = ParseStored(row.substr(cut + 1), prefix + entry.id, damaged);
        // A document that does not parse is listed as an empty object under its id, so one damaged
        // row does not hide the rest of the collection.
        if (!entry.document) entry.document = CloudValue::object();
    }
    for (const std::string& sub : below) StoredDocument::AddSubCollection(entries, prefix, sub);
    std::vector<CloudListEntry> out;
    for (auto& [id, entry] : entries) {
        // The DISTINCT query promises no order, so the names are sorted here; the entries
        // themselves already come in id order from the map.
        std::sort(entry.subCollections.begin(), entry.subCollections.end());
        out.push_back(std::move(entry));
    }
    return out;
}

// Runs as a transaction body, so it may start over, and it tells a lock through `busy`. It brings
// a file without the table, or with the plain one, to the keyed form.
CloudStatus SqliteDocumentStore::MakeTables(bool& busy) {
    // An empty result means go on. Otherwise the caller returns the status inside, which for a
    // busy file is an empty one that Run ignores because `busy` is set.
    auto step = [&](const char* sql, const char* what) -> std::optional<CloudStatus> {
        const int rc = Exec(db_, sql);
        busy = Busy(rc);
        if (busy) return CloudStatus{};
        if (rc != SQLITE_OK) return SqlError(db_, what);
        return std::nullopt;
    };
    // Another process may have made or widened the table since this one looked.
    std::vector<std::string> columns;
    {
        // A table that does not exist gives no rows here, not an error, so empty `columns` means
        // it has yet to be made. The block finalises the query before the table is changed.
        Statement info(db_, "SELECT name FROM pragma_table_info('documents') ORDER BY cid");
        if (!info.Prepared()) {
            busy = Busy(info.PrepareCode());
            return busy ? CloudStatus{} : SqlError(db_, "cannot read the documents table");
        }
        int rc;
        while ((rc = info.Step()) == SQLITE_ROW) columns.push_back(info.Text(0));
        busy = Busy(rc);
        if (busy) return {};
        if (rc != SQLITE_DONE) return SqlError(db_, "cannot read the documents table");
    }
    if (columns.empty()) {
        if (auto failed = step("CREATE TABLE documents ("
                               " path TEXT PRIMARY KEY NOT NULL,"
                               " collection TEXT NOT NULL,"
                               " id TEXT NOT NULL,"
                               " data TEXT NOT NULL,"
                               " family TEXT, number INTEGER, version INTEGER, pick INTEGER)",
                               "cannot make the documents table"))
            return *failed;
    } else if (columns == kPlainColumns) {
        // A file of an earlier run: its documents get their keys once, in this same write.
        for (const char* sql : {"ALTER TABLE documents ADD COLUMN family TEXT", "ALTER TABLE documents ADD COLUMN number INTEGER",
                                "ALTER TABLE documents ADD COLUMN version INTEGER", "ALTER TABLE documents ADD COLUMN pick INTEGER"})
            if (auto failed = step(sql, "cannot add the search's columns")) return *failed;
        // Both are prepared after the columns were added, as the UPDATE names them.
        Statement rows(db_, "SELECT path, collection, data FROM documents");
        Statement keyed(db_, "UPDATE documents SET family = ?2, number = ?3, version = ?4, pick = ?5 WHERE path = ?1");
        if (!rows.Prepared() || !keyed.Prepared()) return SqlError(db_, "cannot key the documents");
        int rc;
        // The loop writes to the table it is reading. That works because it changes just the key
        // columns of the row already read, and the path and the row's place in the scan stay as
        // they are.
        while ((rc = rows.Step()) == SQLITE_ROW) {
            const std::string path = rows.Text(0);
            CloudStatus damaged;
            const std::optional<CloudValue> document = ParseStored(rows.Text(2), path, damaged);
            // A damaged one stays without keys: the search reads it as the rows other writers left.
            if (!document) continue;
            sqlite3_reset(keyed.Handle());
            keyed.Bind(1, path);
            keyed.BindKeys(2, CloudIndexKeys::Of(rows.Text(1), path, &*document));
            const int written = keyed.Step();
            busy = Busy(written);
            if (busy) return {};
            if (written != SQLITE_DONE) return SqlError(db_, "cannot key the documents");
        }
        // The loop also ends on a lock or an error, so the last code must be looked at before the
        // rows count as keyed.
        busy = Busy(rc);
        if (busy) return {};
        if (rc != SQLITE_DONE) return SqlError(db_, "cannot key the documents");
    }
    // The indexes come last, because they name columns that a plain table has only after the step
    // above.
    for (const char* sql : kIndexes)
        if (auto failed = step(sql, "cannot make the documents index")) return *failed;
    return {};
}

std::vector<SqliteDocumentStore::UnkeyedRow> SqliteDocumentStore::Unkeyed(const std::string& from, const std::string& to,
                                                                          CloudStatus& status) {
    // Without the keys' columns (a file of an earlier run, opened for reading) every row is one.
    // Named, not left to the planner: the collection index would read every row of the range.
    const char* sql = hasKeys_ ? "SELECT path || char(10) || collection || char(10) || data FROM documents"
                                 " INDEXED BY documents_unkeyed WHERE collection >= ?1 AND collection < ?2 AND pick IS NULL"
                               : "SELECT path || char(10) || collection || char(10) || data FROM documents"
                                 " WHERE collection >= ?1 AND collection < ?2";
    std::vector<UnkeyedRow> out;
    auto bind = [&](Statement& s) {
        s.Bind(1, from);
        s.Bind(2, to);
    };
    for (const std::string& row : ReadRows(sql, bind, &status)) {
        // A row reads as path, collection and text with a newline between. For path "a/b" in
        // collection "a" the newlines stand at 3 and 5, so the collection is the 5 - 3 - 1 = 1
        // character from 4 on, and the text starts at 6 with its own newlines kept.
        const size_t first = row.find('\n');
        const size_t second = row.find('\n', first + 1);
        UnkeyedRow unkeyed;
        unkeyed.path = row.substr(0, first);
        const std::string collection = row.substr(first + 1, second - first - 1);
        unkeyed.text = row.substr(second + 1);
        CloudStatus damaged;
        const std::optional<CloudValue> document = ParseStored(unkeyed.text, unkeyed.path, damaged);
        // A search passes a damaged document by.
        if (!document) continue;
        // The keys are worked out in memory and not written back, so this serves a store opened
        // for reading as well.
        unkeyed.keys = CloudIndexKeys::Of(collection, unkeyed.path, &*document);
        out.push_back(std::move(unkeyed));
    }
    return out;
}

// Looks through several collections as if they were one list ordered by pick and then path.
// `first` answers where that list goes on from a given value, and StoredDocument::Pick calls it to
// find the document for `key`. Bad paths are refused before the lock is taken.
CloudPick SqliteDocumentStore::Pick(const std::vector<std::string>& collections, std::optional<int64_t> version, int64_t key) {
    CloudPick refusedPick;
    for (const std::string& collection : collections)
        if (!ParseCollectionPath(collection, refusedPick.status)) return refusedPick;
    std::lock_guard guard(lock_);
    if (auto refused = Refused(false)) {
        refusedPick.status = *refused;
        return refusedPick;
    }
    if (!hasTable_ || collections.empty()) return refusedPick;
    // The rows without keys are few (another writer's), and read once for the whole walk.
    std::vector<UnkeyedRow> unkeyed;
    for (const std::string& collection : collections) {
        // The upper bound shuts out deeper collections: for "a" the range ends before "a\x01", and
        // "a/b/c" sorts after that because '/' is 0x2F.
        CloudStatus status;
        // Exactly the collection: no stored path holds a byte below '\x01'.
        for (UnkeyedRow& row : Unkeyed(collection, collection + '\x01', status))
            if (!version || row.keys.version == version) unkeyed.push_back(std::move(row));
        if (!status.Ok()) {
            refusedPick.status = status;
            return refusedPick;
        }
    }
    // The two forms match the indexes documents_pick and documents_pick_any, whose columns begin
    // with the ones compared and go on with pick and path, so the first entry found is the answer.
    // ?3 exists only in the versioned form and is bound only there.
    const char* sql = version ? "SELECT pick, path, data FROM documents WHERE collection = ?1 AND version = ?3 AND pick >= ?2"
                                " ORDER BY pick, path LIMIT 1"
                              : "SELECT pick, path, data FROM documents WHERE collection = ?1 AND pick >= ?2"
                                " ORDER BY pick, path LIMIT 1";
    auto first = [&](int64_t from, CloudStatus& status) -> std::optional<StoredDocument::Candidate> {
        std::optional<StoredDocument::Candidate> best;
        // Keeps the lowest pick and, where two are equal, the lower path, so the answer does not
        // depend on the order of collections or on whether a row had keys: 40 at "a/x" beats 40 at
        // "a/y" and 41 at "a/b".
        auto consider = [&best](StoredDocument::Candidate candidate) {
            if (!best || candidate.pick < best->pick || (candidate.pick == best->pick && candidate.path < best->path))
                best = std::move(candidate);
        };
        for (const UnkeyedRow& row : unkeyed)
            if (row.keys.pick >= from) consider({row.keys.pick, row.path, row.text});
        // Without the key columns the statement below could not be prepared, and Unkeyed has
        // already delivered the rows of the range.
        if (!hasKeys_) return best;
        for (const std::string& collection : collections) {
            // Each collection's query gets the full waiting time, as Refused restarted it just
            // once for the whole call.
            waitedMs_ = waitSteps_ = 0;
            while (true) {
                Statement select(db_, sql);
                int rc = select.Prepared() ? SQLITE_OK : select.PrepareCode();
                if (select.Prepared()) {
                    select.Bind(1, collection);
                    select.Bind(2, from);
                    if (version) select.Bind(3, *version);
                    rc = select.Step();
                    if (rc == SQLITE_ROW) {
                        consider({select.Int64(0), select.Text(1), select.Text(2)});
                        break;
                    }
                    if (rc == SQLITE_DONE) break;
                }
                // Reached when either the prepare or the step failed, with `rc` holding the code
                // of whichever it was.
                if (!Busy(rc)) {
                    status = SqlError(db_, "cannot search");
                    return std::nullopt;
                }
                if (!Wait()) {
                    status = StayedLocked();
                    return std::nullopt;
                }
            }
        }
        return best;
    };
    return StoredDocument::Pick(first, key);
}

// Finds the closest number at or below `number` and the closest at or above it, among documents
// whose family is made of `parent` and `child`. Rows without keys are weighed first in memory,
// then the indexed rows through two queries, and `consider` merges both.
CloudNearest SqliteDocumentStore::NearestNumbered(const std::string& parent, const std::string& child,
                                                  std::optional<int64_t> version, int64_t number) {
    CloudNearest out;
    // The "0" stands in for a document id, which makes a complete collection path, so one check
    // covers both names.
    if (!ParseCollectionPath(parent + "/0/" + child, out.status)) return out;
    std::lock_guard guard(lock_);
    if (auto refused = Refused(false)) {
        out.status = *refused;
        return out;
    }
    if (!hasTable_) return out;
    const std::string family = CloudIndexKeys::Family(parent, child);
    // An exact match counts on both sides. For 10 among 7, 10 and 12 both answers are 10; among 7
    // and 12 they are 7 and 12. A side with no number stays empty.
    auto consider = [&out, number](int64_t n) {
        if (n <= number && (!out.below || n > *out.below)) out.below = n;
        if (n >= number && (!out.above || n < *out.above)) out.above = n;
    };
    const std::string prefix = parent + "/";
    std::string end = prefix;
    // Raising the closing '/' by one gives '0', the next byte, so "levels/" up to "levels0" spans
    // the collections that begin with "levels/".
    end.back() = static_cast<char>(end.back() + 1);
    for (const UnkeyedRow& row : Unkeyed(prefix, end, out.status))
        if (row.keys.family == family && row.keys.number && (!version || row.keys.version == version)) consider(*row.keys.number);
    if (!out.status.Ok() || !hasKeys_) return out;
    const std::string versioned = version ? " AND version = ?3" : "";
    // Rows without a number do not match, since comparing NULL is not true in SQL; the text handed
    // to stoll below is therefore a number. Asking for family also lets SQLite use the index that
    // leaves out rows without one.
    const std::string below = "SELECT number FROM documents WHERE family = ?1" + versioned + " AND number <= ?2 ORDER BY number DESC LIMIT 1";
    const std::string above = "SELECT number FROM documents WHERE family = ?1" + versioned + " AND number >= ?2 ORDER BY number LIMIT 1";
    for (const std::string& sql : {below, above}) {
        waitedMs_ = waitSteps_ = 0;
        const std::vector<std::string> found = ReadRows(
            sql.c_str(),
            [&](Statement& s) {
                s.Bind(1, family);
                s.Bind(2, number);
                if (version) s.Bind(3, *version);
            },
            &out.status);
        if (!out.status.Ok()) return out;
        if (!found.empty()) consider(std::stoll(found.front()));
    }
    return out;
}

// SQLite answers with the single row "ok" when it finds nothing wrong, and otherwise with one row
// for each problem, joined here by newlines. A refusal or a failed read comes back as text too, so
// a result other than "ok" means the check did not pass.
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
