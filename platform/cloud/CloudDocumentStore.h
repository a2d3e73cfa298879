#pragma once
// The cloud document store as the game sees it: documents in collections, addressed by "/"
// paths (CloudValue.h), read whole, written whole, added under a new id, or updated field by
// field. The local store (SqliteDocumentStore) serves it from one file; a hosted store could
// take its place behind this interface.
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
    // Every field path replaced by its value, all in one change or none; the document must exist.
    virtual CloudStatus Update(const std::string& documentPath, const CloudFieldUpdates& updates) = 0;
    virtual CloudStatus Delete(const std::string& documentPath) = 0;

    // The top-level collections, by name.
    virtual std::vector<std::string> Collections(CloudStatus* status = nullptr) = 0;
    // The documents of a collection by id, and the ids that only hold sub-collections.
    virtual std::vector<CloudListEntry> List(const std::string& collectionPath, CloudStatus* status = nullptr) = 0;
};

}  // namespace gatehold::platform
