/*
 * Keeps JSON-like documents as rows of one PostgreSQL table, each holding its path, its text and a
 * few search keys derived from it. Every public operation checks its paths first, then takes
 * lock_, then sends its SQL as a body through Run, which adds the optional transaction, the
 * retries and the reconnecting. A body may run several times, so it resets what it captured before
 * filling it again. Once Run gives the server up, the store is offline and later statements fail
 * with the recorded reason. Searches use the indexed key columns and also work out keys for rows
 * stored without them.
 */
#include "platform/cloud/PostgresDocumentStore.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/Log.h"
#include "platform/cloud/StoredDocument.h"

namespace gatehold::platform {

namespace {

using Param = PgConnection::Param;

// Open compares this list with the server's columns in ordinal order, so names and order both have
// to match the CREATE TABLE below. A column added to one and not the other makes every existing
// database count as foreign.
const std::vector<std::string> kColumns = {"path", "collection", "id", "data", "family", "number", "version", "pick"};

// Byte order, as the SQLite store compares: the server's locale never reorders ids.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS documents ("
    " path text COLLATE \"C\" PRIMARY KEY,"
    " collection text COLLATE \"C\" NOT NULL,"
    " id text COLLATE \"C\" NOT NULL,"
    " data text NOT NULL,"
    " family text COLLATE \"C\", number bigint, version bigint, pick bigint)",
    "CREATE INDEX IF NOT EXISTS documents_by_collection ON documents(collection, id)",
    "CREATE INDEX IF NOT EXISTS documents_pick ON documents(collection, version, pick, path)",
    "CREATE INDEX IF NOT EXISTS documents_pick_any ON documents(collection, pick, path)",
    "CREATE INDEX IF NOT EXISTS documents_numbered ON documents(family, version, number) WHERE family IS NOT NULL",
    "CREATE INDEX IF NOT EXISTS documents_unkeyed ON documents(collection) WHERE pick IS NULL",
};
// Any number the same for every process of ours: first uses wait for one another on it.
constexpr const char* kSchemaLock = "7262339871";

// Numbers travel as decimal text, which is why the statements cast their placeholders with
// ::bigint. A missing value stays null and is stored as SQL NULL, not as 0.
Param Text(const std::optional<int64_t>& value) { return value ? Param(std::to_string(*value)) : std::nullopt; }

// The search's keys as parameters, in the columns' order.
void AddKeys(std::vector<Param>& params, const CloudIndexKeys& keys) {
    // The order here is tied to the placeholders of the callers: after four leading parameters the
    // keys are $5 to $8 in the inserts, after two they are $3 to $6 in Update's statement. The
    // pick is always given, so a row written through here never has a NULL pick.
    params.push_back(keys.family);
    params.push_back(Text(keys.number));
    params.push_back(Text(keys.version));
    params.push_back(std::to_string(keys.pick));
}

// The failure of a statement, named by what it was for.
PgConnection::Result Failed(PgConnection::Result result, const std::string& what) {
    // A lost connection keeps its own message, since the fault lies with the link and not with the
    // statement. The SQL state and the lost flag pass through untouched because Run decides on
    // them whether to try again. Callers may also pass a successful result: the error text then
    // gains a prefix, but Run reads it only on failure.
    if (!result.lost) result.error = what + ": " + result.error;
    return result;
}

// A failure decided on this side, not by the server. With neither lost nor an SQL state set it is
// not Retryable, so Run rolls back any open transaction and returns it after the first try.
PgConnection::Result Refusal(const std::string& why) {
    PgConnection::Result result;
    result.error = why;
    return result;
}

// A success without a statement behind it: Run uses it in place of BEGIN when no transaction is
// wanted, and bodies return it when their last step was not a single query.
PgConnection::Result Done() {
    PgConnection::Result result;
    result.ok = true;
    return result;
}

// The first collection path after every one that starts with `prefix` ("X/" gives "X0").
std::string PrefixEnd(std::string prefix) {
    // Needs a non-empty prefix; callers pass one ending in "/". Since '/' is directly followed by
    // '0' in byte order, "rooms/" <= c < "rooms0" covers "rooms/1/chat" but neither "rooms" nor
    // "rooms2". This relies on the "C" collation of the column.
    prefix.back() = static_cast<char>(prefix.back() + 1);
    return prefix;
}

// A field of COPY's text format.
void CopyField(std::string& out, const std::optional<std::string>& value) {
    // COPY reads an unescaped \N as NULL. A value that really consists of a backslash and N comes
    // out of the loop below as \\N, so the two stay distinct, and an empty string stays an empty
    // field.
    if (!value) {
        out += "\\N";
        return;
    }
    for (char c : *value) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}

}  // namespace

// Connects, checks that the table is ours, creates it when writing is allowed, and seeds the id
// generator. Any failure returns null with `error` set, and the half-built store is freed with its
// connection. No lock is taken, as nobody else holds the store yet.
std::unique_ptr<PostgresDocumentStore> PostgresDocumentStore::Open(const std::string& uri, uint64_t seed, std::string& error,
                                                                   Access access, int statementTimeoutMs) {
    std::unique_ptr<PostgresDocumentStore> store(new PostgresDocumentStore());
    store->access_ = access;
    store->connection_ = PgConnection::Connect(uri, statementTimeoutMs, error);
    if (!store->connection_) return nullptr;
    PgConnection& db = *store->connection_;
    const std::string unusable = "the cloud server " + db.Where() + " is not usable: ";
    // The server itself then refuses changes in this session, in addition to the check of access_
    // in Run.
    if (access == Access::Read) {
        const Result readOnly = db.Exec("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
        if (!readOnly.ok) {
            error = unusable + readOnly.error;
            return nullptr;
        }
    }
    // Whose table it is is settled before anything may change.
    const Result columns = db.Exec(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = current_schema()"
        " AND table_name = 'documents' ORDER BY ordinal_position");
    if (!columns.ok) {
        error = unusable + columns.error;
        return nullptr;
    }
    std::vector<std::string> names;
    for (const auto& row : columns.rows) names.push_back(row[0].value_or(""));
    // No columns at all means there is no such table, which is fine. Any other difference has to
    // stop here: CREATE TABLE IF NOT EXISTS would silently accept a foreign table of the same
    // name, and later statements would work on it.
    if (!names.empty() && names != kColumns) {
        error = "the database of the cloud server " + db.Where() + " is not a cloud's: its table \"documents\" is not the cloud's";
        return nullptr;
    }
    // A store opened for reading leaves a missing table missing. Its reads then answer as an empty
    // cloud, without an error and without sending a query that would fail.
    store->hasTable_ = !names.empty();
    if (!store->hasTable_ && access == Access::ReadWrite) {
        if (CloudStatus made = store->MakeTables(); !made.Ok()) {
            error = unusable + made.error;
            return nullptr;
        }
        store->hasTable_ = true;
    }
    // As the SQLite store: the ids a run draws follow its seed and what the cloud holds.
    uint64_t held = 0;
    if (store->hasTable_) {
        const Result count = db.Exec("SELECT count(*) FROM documents");
        if (!count.ok) {
            error = unusable + count.error;
            return nullptr;
        }
        held = std::stoull(count.rows.at(0).at(0).value_or("0"));
    }
    // An empty table leaves the seed as it is, because both products are 0. Otherwise the row
    // count is mixed in, with unsigned wraparound, so a second run with the same seed does not
    // draw the ids the first run already stored. The same seed and the same count give the same
    // sequence.
    store->ids_.Seed(seed ^ (held * 0x9E3779B97F4A7C15ULL + 0xD1B54A32D192ED03ULL * (held != 0)));
    return store;
}

PostgresDocumentStore::~PostgresDocumentStore() = default;

// The advisory lock belongs to the transaction, so COMMIT or ROLLBACK releases it. Without it two
// processes starting together could both find no table and collide inside CREATE TABLE IF NOT
// EXISTS. The second one waits here, then finds everything made.
CloudStatus PostgresDocumentStore::MakeTables() {
    return Run(true, true, [](PgConnection& db) {
        Result locked = db.Exec("SELECT pg_advisory_xact_lock($1::bigint)", {Param(kSchemaLock)});
        if (!locked.ok) return Failed(locked, "cannot make the documents table");
        for (const char* sql : kSchema) {
            Result made = db.Exec(sql);
            if (!made.ok) return Failed(made, "cannot make the documents table");
        }
        return Done();
    });
}

// Draws kIdLength characters from the seeded generator and does not look whether the id is free.
// The callers settle that through the primary key on path: Add by ON CONFLICT DO NOTHING, AddAll
// by the unique violation its COPY reports.
std::string PostgresDocumentStore::NewId() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    for (size_t i = 0; i < kIdLength; ++i) id += kAlphabet[ids_.Range(0, static_cast<int32_t>(sizeof kAlphabet - 1))];
    return id;
}

// The exchange lets only the first failure record its reason and log the warning. The call that
// hits it gets the plain reason, later calls get the one with "offline: " in front. Nothing here
// sets offline_ back.
CloudStatus PostgresDocumentStore::GoOffline(const std::string& why) {
    if (!offline_.exchange(true)) {
        offlineReason_ = "offline: " + why;
        Log::Warning("Cloud: " + why + "; the cloud is offline for the rest of the run");
    }
    return CloudStatus::Fail(why);
}

// Runs `body` up to kAttempts times, between BEGIN and COMMIT when `transaction` is set, and turns
// the last result into a status. Apart from Open's use, the caller holds lock_, since all
// statements share one connection. `writes` only serves to refuse changes on a store opened for
// reading.
template <class Body>
CloudStatus PostgresDocumentStore::Run(bool writes, bool transaction, Body&& body) {
    if (offline_.load()) return CloudStatus::Fail(offlineReason_);
    if (writes && access_ == Access::Read) return CloudStatus::Fail("the cloud server " + Where() + " is open for reading only");
    PgConnection& db = *connection_;
    Result result;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // Each step runs only if the one before succeeded, so a failed body is never committed,
        // and a failed COMMIT is handled like a failed statement.
        result = transaction ? db.Exec("BEGIN") : Done();
        if (result.ok) result = body(db);
        if (result.ok && transaction) result = db.Exec("COMMIT");
        if (result.ok) return {};
        // After an error the server rejects further statements of the transaction until it ends,
        // so the next try could not begin without this. On a lost connection there is nothing left
        // to roll back.
        if (transaction && !result.lost) db.Exec("ROLLBACK");
        // A bad statement or a Refusal ends here at once. A serialization failure (40001), a
        // deadlock (40P01) or a lost connection goes on to another try.
        if (!result.Retryable()) return CloudStatus::Fail(result.error);
        // A server that sent nothing for that long is not worth another wait.
        if (result.silent) return GoOffline(result.error);
        // Leaving before the counter keeps retries_ to tries that are really repeated: with three
        // attempts at most two are counted.
        if (attempt == kAttempts) break;
        ++retries_;
        // Only a broken link needs a new connection; after a serialization failure or deadlock the
        // present one still works. If reconnecting fails too, the store goes offline.
        if (result.lost) {
            std::string error;
            if (!db.Reconnect(error)) return GoOffline(error);
        }
    }
    return CloudStatus::Fail(result.error + " (gave up after " + std::to_string(kAttempts) + " tries)");
}

// A document that does not exist is no error: the status is Ok and `document` stays empty. Text
// that cannot be parsed is reported through the status.
CloudRead PostgresDocumentStore::Get(const std::string& documentPath) {
    CloudRead read;
    auto path = StoredDocument::DocumentPath(documentPath, read.status);
    if (!path) return read;
    std::lock_guard guard(lock_);
    // Without a table there is nothing to query, so Run and its offline check are not reached; the
    // offline case is therefore answered here.
    if (!hasTable_) return offline_ ? CloudRead{CloudStatus::Fail(offlineReason_), std::nullopt} : read;
    std::optional<std::string> text;
    read.status = Run(false, false, [&](PgConnection& db) {
        Result got = db.Exec("SELECT data FROM documents WHERE path = $1", {path->path});
        if (!got.ok) return Failed(got, "cannot read");
        text.reset();
        if (!got.rows.empty()) text = got.rows[0][0].value_or("");
        return got;
    });
    if (read.status.Ok() && text) read.document = StoredDocument::Parse(*text, path->path, read.status);
    return read;
}

// Inserts the document or replaces the whole of the one at that path. The keys are rewritten with
// the data, since searches read only the key columns and stale ones would find the wrong document.
// Repeating the upsert after a lost connection leaves the same row, so it needs no transaction.
CloudStatus PostgresDocumentStore::Set(const std::string& documentPath, const CloudValue& document) {
    CloudStatus status;
    auto path = StoredDocument::DocumentPath(documentPath, status);
    if (!path) return status;
    auto text = StoredDocument::Text(document, status);
    if (!text) return status;
    std::vector<Param> params = {path->path, path->collection, path->id, *text};
    AddKeys(params, CloudIndexKeys::Of(path->collection, path->path, &document));
    std::lock_guard guard(lock_);
    return Run(true, false, [&](PgConnection& db) {
        return Failed(db.Exec("INSERT INTO documents(path, collection, id, data, family, number, version, pick)"
                              " VALUES($1, $2, $3, $4, $5, $6::bigint, $7::bigint, $8::bigint) ON CONFLICT (path) DO UPDATE"
                              " SET data = EXCLUDED.data, family = EXCLUDED.family, number = EXCLUDED.number,"
                              " version = EXCLUDED.version, pick = EXCLUDED.pick",
                              params),
                      "cannot write");
    });
}

CloudStatus PostgresDocumentStore::Add(const std::string& collectionPath, const CloudValue& document, std::string* newId) {
    CloudStatus status;
    auto collection = StoredDocument::CollectionPath(collectionPath, status);
    if (!collection) return status;
    auto text = StoredDocument::Text(document, status);
    if (!text) return status;
    std::lock_guard guard(lock_);
    std::string id;
    // After a broken connection the same id is tried again: the insert may have landed.
    bool mayHaveLanded = false;
    status = Run(true, false, [&](PgConnection& db) {
        for (int draw = 0; draw < kIdDraws; ++draw) {
            // A new id is drawn on each pass unless the previous insert broke off with its outcome
            // unknown. Drawing afresh then could store the document twice.
            if (!mayHaveLanded) id = NewId();
            const std::string path = *collection + "/" + id;
            std::vector<Param> params = {path, *collection, id, *text};
            AddKeys(params, CloudIndexKeys::Of(*collection, path, &document));
            Result added = db.Exec("INSERT INTO documents(path, collection, id, data, family, number, version, pick)"
                                   " VALUES($1, $2, $3, $4, $5, $6::bigint, $7::bigint, $8::bigint) ON CONFLICT (path) DO NOTHING",
                                   params);
            if (!added.ok) {
                mayHaveLanded = added.lost;
                return Failed(added, "cannot add");
            }
            // DO NOTHING makes a taken path a success with 0 rows affected, so the count tells an
            // insert from a collision.
            if (added.affected == 1) return added;
            if (mayHaveLanded) {
                // The id was taken, perhaps by our own insert from before the break. Equal data
                // counts as ours and ends the call with that id. Otherwise the id belongs to
                // another document, and the next pass draws a new one.
                Result mine = db.Exec("SELECT data = $2 FROM documents WHERE path = $1", {path, *text});
                if (!mine.ok) return Failed(mine, "cannot add");
                if (!mine.rows.empty() && mine.rows[0][0] == std::optional<std::string>("t")) return Done();
                mayHaveLanded = false;
            }
        }
        return Refusal("no free document id");
    });
    if (status.Ok() && newId) *newId = id;
    return status;
}

// Stores all documents or none, in one transaction. Every text is made before the lock is taken,
// so one unusable document refuses the batch before anything is sent. The new ids are appended to
// `newIds` in the order of the documents, and only after success.
CloudStatus PostgresDocumentStore::AddAll(const std::string& collectionPath, const std::vector<CloudValue>& documents,
                                          std::vector<std::string>* newIds) {
    CloudStatus status;
    auto collection = StoredDocument::CollectionPath(collectionPath, status);
    if (!collection) return status;
    std::vector<std::string> texts;
    texts.reserve(documents.size());
    for (const CloudValue& document : documents) {
        auto text = StoredDocument::Text(document, status);
        if (!text) return status;
        texts.push_back(std::move(*text));
    }
    std::lock_guard guard(lock_);
    std::vector<std::string> ids;
    status = Run(true, true, [&](PgConnection& db) {
        // One COPY for all of them; an id another writer holds spoils it, and the next try draws
        // every id afresh.
        ids.clear();
        std::string rows;
        for (size_t i = 0; i < documents.size(); ++i) {
            ids.push_back(NewId());
            const std::string path = *collection + "/" + ids.back();
            const CloudIndexKeys keys = CloudIndexKeys::Of(*collection, path, &documents[i]);
            // The fields follow the column list of the COPY statement below; COPY assigns them by
            // position, so both have to change together.
            const std::optional<std::string> fields[] = {path, *collection, ids.back(), texts[i], keys.family,
                                                         keys.number ? std::optional<std::string>(std::to_string(*keys.number)) : std::nullopt,
                                                         keys.version ? std::optional<std::string>(std::to_string(*keys.version)) : std::nullopt,
                                                         std::to_string(keys.pick)};
            for (size_t f = 0; f < std::size(fields); ++f) {
                if (f) rows += '\t';
                CopyField(rows, fields[f]);
            }
            rows += '\n';
        }
        Result copied = db.CopyIn("COPY documents(path, collection, id, data, family, number, version, pick) FROM STDIN", rows);
        // A taken id: the transaction is rolled back and tried again with new ones.
        if (!copied.ok && copied.sqlState == "23505") copied.sqlState = "40001";
        return Failed(copied, "cannot add");
    });
    if (status.Ok() && newIds) newIds->insert(newIds->end(), ids.begin(), ids.end());
    return status;
}

// Reads the document, changes its fields in memory and writes it back, all in one transaction. An
// empty set of updates succeeds without looking whether the document exists. A field that cannot
// be set refuses the whole update, so no part of it is stored.
CloudStatus PostgresDocumentStore::Update(const std::string& documentPath, const CloudFieldUpdates& updates) {
    CloudStatus status;
    auto path = StoredDocument::DocumentPath(documentPath, status);
    if (!path) return status;
    if (updates.empty()) return {};
    std::lock_guard guard(lock_);
    return Run(true, true, [&](PgConnection& db) {
        // The row stays locked to this transaction: a second update of it waits, then reads this one's.
        Result got = db.Exec("SELECT data FROM documents WHERE path = $1 FOR UPDATE", {path->path});
        if (!got.ok) return Failed(got, "cannot read");
        if (got.rows.empty()) return Refusal("no document \"" + path->path + "\" to update");
        CloudStatus parsed;
        auto document = StoredDocument::Parse(got.rows[0][0].value_or(""), path->path, parsed);
        if (!document) return Refusal(parsed.error);
        for (const auto& [field, value] : updates)
            if (std::string problem = SetCloudField(*document, field, value); !problem.empty()) return Refusal(problem);
        CloudStatus sized;
        auto text = StoredDocument::Text(*document, sized);
        if (!text) return Refusal(sized.error);
        std::vector<Param> params = {path->path, *text};
        // Taken from the changed document, since an updated field may be one the keys derive from.
        AddKeys(params, CloudIndexKeys::Of(path->collection, path->path, &*document));
        return Failed(db.Exec("UPDATE documents SET data = $2, family = $3, number = $4::bigint, version = $5::bigint,"
                              " pick = $6::bigint WHERE path = $1",
                              params),
                      "cannot write");
    });
}

// Deleting a document that is not there also succeeds, as the number of affected rows is not
// looked at. Documents in collections below it are separate rows and stay.
CloudStatus PostgresDocumentStore::Delete(const std::string& documentPath) {
    CloudStatus status;
    auto path = StoredDocument::DocumentPath(documentPath, status);
    if (!path) return status;
    std::lock_guard guard(lock_);
    return Run(true, false, [&](PgConnection& db) {
        return Failed(db.Exec("DELETE FROM documents WHERE path = $1", {path->path}), "cannot delete");
    });
}

// Returns the distinct first segments of all collection paths, so a row in "rooms/1/chat"
// contributes "rooms" even when no document lies directly in "rooms". A failure gives an empty
// list, which only `status` tells from an empty cloud.
std::vector<std::string> PostgresDocumentStore::Collections(CloudStatus* status) {
    std::lock_guard guard(lock_);
    std::set<std::string> names;
    CloudStatus read;
    if (hasTable_ || offline_) {
        read = Run(false, false, [&](PgConnection& db) {
            Result got = db.Exec("SELECT DISTINCT split_part(collection, '/', 1) FROM documents");
            if (!got.ok) return Failed(got, "cannot list");
            names.clear();
            for (const auto& row : got.rows) names.insert(row[0].value_or(""));
            return got;
        });
    }
    if (status) *status = read;
    if (!read.Ok()) return {};
    return {names.begin(), names.end()};
}

// Merges two queries into one map by id: the documents of the collection itself, and the
// collections somewhere below it. The map gives the entries their order by id, and the
// sub-collections of each are sorted at the end.
std::vector<CloudListEntry> PostgresDocumentStore::List(const std::string& collectionPath, CloudStatus* status) {
    CloudStatus parsed;
    auto collection = StoredDocument::CollectionPath(collectionPath, parsed);
    if (status) *status = parsed;
    if (!collection) return {};
    std::lock_guard guard(lock_);
    if (!hasTable_ && !offline_) return {};
    const std::string prefix = *collection + "/";
    std::map<std::string, CloudListEntry> entries;
    const CloudStatus read = Run(false, false, [&](PgConnection& db) {
        entries.clear();
        Result own = db.Exec("SELECT id, data FROM documents WHERE collection = $1", {*collection});
        if (!own.ok) return Failed(own, "cannot list");
        for (const auto& row : own.rows) {
            CloudListEntry& entry = entries[row[0].value_or("")];
            entry.id = row[0].value_or("");
            CloudStatus damaged;
            entry.document = StoredDocument::Parse(row[1].value_or(""), prefix + entry.id, damaged);
            // A document that cannot be parsed is still listed, as an empty object, so one damaged
            // row neither hides itself nor fails the listing.
            if (!entry.document) entry.document = CloudValue::object();
        }
        Result below = db.Exec("SELECT DISTINCT collection FROM documents WHERE collection >= $1 AND collection < $2",
                               {prefix, PrefixEnd(prefix)});
        if (!below.ok) return Failed(below, "cannot list");
        for (const auto& row : below.rows) StoredDocument::AddSubCollection(entries, prefix, row[0].value_or(""));
        return Done();
    });
    if (status) *status = read;
    if (!read.Ok()) return {};
    std::vector<CloudListEntry> out;
    for (auto& [id, entry] : entries) {
        std::sort(entry.subCollections.begin(), entry.subCollections.end());
        out.push_back(std::move(entry));
    }
    return out;
}

// Finds rows in the collection range [from, to) whose pick is NULL and works out their keys from
// the text, without writing them back. The indexed searches cannot see these rows, as NULL matches
// no comparison. Rows that do not parse are left out. The caller holds lock_.
std::vector<PostgresDocumentStore::UnkeyedRow> PostgresDocumentStore::Unkeyed(const std::string& from, const std::string& to,
                                                                              CloudStatus& status) {
    std::vector<UnkeyedRow> out;
    status = Run(false, false, [&](PgConnection& db) {
        out.clear();
        Result rows = db.Exec("SELECT path, collection, data FROM documents WHERE collection >= $1 AND collection < $2"
                              " AND pick IS NULL",
                              {from, to});
        if (!rows.ok) return Failed(rows, "cannot search");
        for (const auto& row : rows.rows) {
            UnkeyedRow unkeyed;
            unkeyed.path = row[0].value_or("");
            unkeyed.text = row[2].value_or("");
            CloudStatus damaged;
            const std::optional<CloudValue> document = StoredDocument::Parse(unkeyed.text, unkeyed.path, damaged);
            if (!document) continue;
            unkeyed.keys = CloudIndexKeys::Of(row[1].value_or(""), unkeyed.path, &*document);
            out.push_back(std::move(unkeyed));
        }
        return Done();
    });
    return out;
}

// Searches several collections as if they were one, ordered by pick and then path. Without a
// `version` every document counts; with one, documents that have no version never match. Finding
// nothing leaves the status Ok and the pick empty.
CloudPick PostgresDocumentStore::Pick(const std::vector<std::string>& collections, std::optional<int64_t> version, int64_t key) {
    CloudPick none;
    for (const std::string& collection : collections)
        if (!StoredDocument::CollectionPath(collection, none.status)) return none;
    std::lock_guard guard(lock_);
    if (offline_) {
        none.status = CloudStatus::Fail(offlineReason_);
        return none;
    }
    if (!hasTable_ || collections.empty()) return none;
    std::vector<UnkeyedRow> unkeyed;
    for (const std::string& collection : collections) {
        // Exactly the collection: [c, c + "\0") holds only c itself.
        for (UnkeyedRow& row : Unkeyed(collection, collection + std::string(1, '\x01'), none.status))
            if (!version || row.keys.version == version) unkeyed.push_back(std::move(row));
        if (!none.status.Ok()) return none;
    }
    const std::string sql = std::string("SELECT pick, path, data FROM documents WHERE collection = $1 AND pick >= $2::bigint") +
                            (version ? " AND version = $3::bigint" : "") + " ORDER BY pick, path LIMIT 1";
    // Gives the candidate with the smallest pick at or above `from`. Each collection contributes
    // its own first row, and `consider` keeps the best of those and the unkeyed rows. Among picks
    // 40 at "a/2", 40 at "a/1" and 55 at "b/1", asking from 40 gives "a/1", and from 41 gives
    // "b/1".
    auto first = [&](int64_t from, CloudStatus& status) -> std::optional<StoredDocument::Candidate> {
        std::optional<StoredDocument::Candidate> best;
        auto consider = [&best](StoredDocument::Candidate candidate) {
            if (!best || candidate.pick < best->pick || (candidate.pick == best->pick && candidate.path < best->path))
                best = std::move(candidate);
        };
        for (const UnkeyedRow& row : unkeyed)
            if (row.keys.pick >= from) consider({row.keys.pick, row.path, row.text});
        for (const std::string& collection : collections) {
            std::vector<Param> params = {collection, std::to_string(from)};
            // $3 is in the SQL only when a version is asked for, and the server rejects a
            // parameter count that differs from the statement's.
            if (version) params.push_back(std::to_string(*version));
            status = Run(false, false, [&](PgConnection& db) {
                Result got = db.Exec(sql, params);
                if (!got.ok) return Failed(got, "cannot search");
                if (!got.rows.empty())
                    consider({std::stoll(got.rows[0][0].value_or("0")), got.rows[0][1].value_or(""), got.rows[0][2].value_or("")});
                return got;
            });
            if (!status.Ok()) return std::nullopt;
        }
        return best;
    };
    return StoredDocument::Pick(first, key);
}

// Finds the closest held numbers on both sides of `number` within one family. The "0" in the
// checked path merely stands where a document id goes, so that parent and child are validated as
// one collection path.
CloudNearest PostgresDocumentStore::NearestNumbered(const std::string& parent, const std::string& child,
                                                    std::optional<int64_t> version, int64_t number) {
    CloudNearest out;
    if (!StoredDocument::CollectionPath(parent + "/0/" + child, out.status)) return out;
    std::lock_guard guard(lock_);
    if (offline_) {
        out.status = CloudStatus::Fail(offlineReason_);
        return out;
    }
    if (!hasTable_) return out;
    const std::string family = CloudIndexKeys::Family(parent, child);
    // An equal number counts on both sides. With 3, 5 and 9 held, asking for 6 gives below 5 and
    // above 9, while asking for 5 gives 5 for both. A side without a number stays empty.
    auto consider = [&out, number](int64_t n) {
        if (n <= number && (!out.below || n > *out.below)) out.below = n;
        if (n >= number && (!out.above || n < *out.above)) out.above = n;
    };
    // The range takes in everything below the parent, so the family check has to pick out the rows
    // of this child collection.
    for (const UnkeyedRow& row : Unkeyed(parent + "/", PrefixEnd(parent + "/"), out.status))
        if (row.keys.family == family && row.keys.number && (!version || row.keys.version == version)) consider(*row.keys.number);
    if (!out.status.Ok()) return out;
    const std::string versioned = version ? " AND version = $3::bigint" : "";
    const std::string below =
        "SELECT number FROM documents WHERE family = $1" + versioned + " AND number <= $2::bigint ORDER BY number DESC LIMIT 1";
    const std::string above =
        "SELECT number FROM documents WHERE family = $1" + versioned + " AND number >= $2::bigint ORDER BY number LIMIT 1";
    std::vector<Param> params = {family, std::to_string(number)};
    if (version) params.push_back(std::to_string(*version));
    // Both statements take the same parameters, and each reads just the one row nearest to
    // `number`. `consider` then weighs it against what the unkeyed rows already gave.
    for (const std::string& sql : {below, above}) {
        out.status = Run(false, false, [&](PgConnection& db) {
            Result got = db.Exec(sql, params);
            if (!got.ok) return Failed(got, "cannot search");
            if (!got.rows.empty()) consider(std::stoll(got.rows[0][0].value_or("0")));
            return got;
        });
        if (!out.status.Ok()) return out;
    }
    return out;
}

}  // namespace gatehold::platform
