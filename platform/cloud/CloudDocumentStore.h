#pragma once
// The cloud document store as the game sees it: documents in collections, addressed by "/"
// paths (CloudValue.h), read whole, written whole, added under a new id, or updated field by
// field. SqliteDocumentStore serves it from one file (players of one machine),
// PostgresDocumentStore from a database server (players of many machines).
//
// The opponent searches never read a whole collection: every document a store writes carries a
// pick key (CloudIndexKeys.h), and a search is two indexed look-ups, one for the nearest numbered
// collections that hold a document of a version, one for the document whose key follows a drawn
// one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/CloudValue.h"

namespace gatehold::platform {

struct CloudStatus {
    std::string error;
    bool Ok() const { return error.empty(); }
    static CloudStatus Fail(std::string why) { return CloudStatus{why.empty() ? std::string("failed") : std::move(why)}; }
};

struct CloudRead {
    CloudStatus status;
    // None, with an ok status, when there is no such document.
    std::optional<CloudValue> document;
};

// One document a search picked; no path, with an ok status, when there was none to pick.
struct CloudPick {
    CloudStatus status;
    std::string path;
    CloudValue document;
};

// The numbered collections nearest a number (see NearestNumbered); none on a side without one.
struct CloudNearest {
    CloudStatus status;
    std::optional<int64_t> below;
    std::optional<int64_t> above;
};

struct CloudListEntry {
    std::string id;
    // None for a document that holds only sub-collections.
    std::optional<CloudValue> document;
    std::vector<std::string> subCollections;
};

class CloudDocumentStore {
public:
    virtual ~CloudDocumentStore() = default;

    virtual CloudRead Get(const std::string& documentPath) = 0;
    // Replaces the whole document (a set, not a merge).
    virtual CloudStatus Set(const std::string& documentPath, const CloudValue& document) = 0;
    // A new document under an id of the store's choosing, returned in `newId`.
    virtual CloudStatus Add(const std::string& collectionPath, const CloudValue& document, std::string* newId = nullptr) = 0;
    // Many new documents in one change: all of them or none, their ids in `newIds` in order.
    // Meant for filling a store in bulk; the default adds them one by one.
    virtual CloudStatus AddAll(const std::string& collectionPath, const std::vector<CloudValue>& documents,
                               std::vector<std::string>* newIds = nullptr) {
        for (const CloudValue& document : documents) {
            std::string id;
            if (CloudStatus status = Add(collectionPath, document, &id); !status.Ok()) return status;
            if (newIds) newIds->push_back(id);
        }
        return {};
    }
    // Every field path replaced by its value, all in one change or none; the document must exist.
    virtual CloudStatus Update(const std::string& documentPath, const CloudFieldUpdates& updates) = 0;
    virtual CloudStatus Delete(const std::string& documentPath) = 0;

    // The top-level collections, by name.
    virtual std::vector<std::string> Collections(CloudStatus* status = nullptr) = 0;
    // The documents of a collection by id, and the ids that only hold sub-collections.
    virtual std::vector<CloudListEntry> List(const std::string& collectionPath, CloudStatus* status = nullptr) = 0;

    // Of the documents directly inside `collections` (and, given a version, whose top-level
    // "Version" is that integer), the one whose pick key is the smallest at or after `key`,
    // round to the smallest key when none is; a damaged document is passed by.
    virtual CloudPick Pick(const std::vector<std::string>& collections, std::optional<int64_t> version, int64_t key) = 0;
    // Of the collections "<parent>/<n>/<child>", n a number in plain decimal, that hold a document
    // (of `version`, given one): the largest n at or below `number` and the smallest at or above.
    virtual CloudNearest NearestNumbered(const std::string& parent, const std::string& child, std::optional<int64_t> version,
                                         int64_t number) = 0;

    // The store gave up on its file or server for the rest of the run (it warned once); a run
    // then goes on as it does without a cloud.
    virtual bool Offline() const { return false; }
};

}  // namespace gatehold::platform
