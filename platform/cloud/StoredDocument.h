#pragma once
// What every document store does the same way at its edges: the paths it accepts, the text it
// stores for a document (its compact JSON, so both stores hold the same bytes and every typed
// value reads back as it was written), the bounds it reads a stored text within, and the walk of
// a search over pick keys.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/cloud/CloudDocumentStore.h"

namespace gatehold::platform {

struct StoredDocument {
    struct Path {
        std::string path;
        std::string collection;
        std::string id;
    };
    // None with `status` set for a path that is not a document's (a collection's).
    static std::optional<Path> DocumentPath(const std::string& path, CloudStatus& status);
    static std::optional<std::string> CollectionPath(const std::string& path, CloudStatus& status);
    // The text a store keeps; none with `status` set for a document it may not keep.
    static std::optional<std::string> Text(const CloudValue& document, CloudStatus& status);
    // Another process may have written anything: a stored text is read within the bounds a write
    // keeps to, and a damaged one is named by its path.
    static std::optional<CloudValue> Parse(const std::string& text, const std::string& path, CloudStatus& status);

    // A document a search may pick, with its key.
    struct Candidate {
        int64_t pick = 0;
        std::string path;
        std::string text;
    };
    // The candidate with the smallest key at or after `from` (across everything searched); none
    // when there is none. A failure sets `status`.
    using FirstFrom = std::function<std::optional<Candidate>(int64_t from, CloudStatus& status)>;
    // The pick at or after `key`, round to the start; damaged texts are passed by, a bounded
    // number of them.
    static CloudPick Pick(const FirstFrom& first, int64_t key);
    static constexpr int kDamagedPassedBy = 64;

    // A collection found below `prefix` ("<collection>/"), as "<id>/<sub-collection>[/...]": the
    // document `id` of the listing holds the sub-collection.
    static void AddSubCollection(std::map<std::string, CloudListEntry>& entries, const std::string& prefix,
                                 const std::string& below);
};

}  // namespace gatehold::platform
