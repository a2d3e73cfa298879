/*
 * Checks paths and texts on their way into and out of a store, and walks a search past damaged
 * documents. A failed check fills the caller's status and returns nothing. Writing and reading
 * keep to the same size limit, and the search uses the reading check to decide whether a candidate
 * counts.
 */
#include "platform/cloud/StoredDocument.h"

#include <algorithm>
#include <limits>

#include "platform/cloud/CloudJsonReader.h"

namespace gatehold::platform {

std::optional<StoredDocument::Path> StoredDocument::DocumentPath(const std::string& path, CloudStatus& status) {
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
    // The last segment becomes the id and the rest the collection: "players/ann" gives "players"
    // and "ann".
    return Path{path, CloudPath::Join(*segments, segments->size() - 1), segments->back()};
}

std::optional<std::string> StoredDocument::CollectionPath(const std::string& path, CloudStatus& status) {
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

std::optional<std::string> StoredDocument::Text(const CloudValue& document, CloudStatus& status) {
    if (std::string problem = CheckCloudDocument(document); !problem.empty()) {
        status = CloudStatus::Fail(problem);
        return std::nullopt;
    }
    std::string text = document.dump();
    // The limit counts serialized bytes, so it is tested after the dump; a text of exactly the
    // limit passes.
    if (text.size() > CloudLimits::kMaxDocumentBytes) {
        status = CloudStatus::Fail("the document is larger than " + std::to_string(CloudLimits::kMaxDocumentBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

std::optional<CloudValue> StoredDocument::Parse(const std::string& text, const std::string& path, CloudStatus& status) {
    const std::string damaged = "the stored document \"" + path + "\" is damaged: ";
    // Tested before parsing, so an oversized text costs no parse.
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

// With keys 10, 20 and 30 and a `key` of 15, the walk tries 20, then 30, then wraps to 10, ending
// at the first text that parses. If none does, the status can still be Ok, with no document filled
// in.
CloudPick StoredDocument::Pick(const FirstFrom& first, int64_t key) {
    CloudPick out;
    std::optional<Candidate> at = first(key, out.status);
    if (out.status.Ok() && !at && key > 0) at = first(0, out.status);
    std::string start;
    for (int passed = 0; out.status.Ok() && at && passed <= kDamagedPassedBy; ++passed) {
        // Kept apart from out.status, which would end the loop: a damaged text is passed by, a
        // failed lookup stops the search.
        CloudStatus damaged;
        if (auto document = Parse(at->text, at->path, damaged)) {
            out.path = at->path;
            out.document = std::move(*document);
            return out;
        }
        if (start.empty()) start = at->path;
        std::optional<Candidate> next;
        // The largest key has no successor and adding one would overflow, so the walk goes
        // straight to wrapping.
        if (at->pick < std::numeric_limits<int64_t>::max()) next = first(at->pick + 1, out.status);
        if (out.status.Ok() && !next) next = first(0, out.status);
        // Round to where the walk began: every candidate is damaged.
        if (next && next->path == start) break;
        at = std::move(next);
    }
    return out;
}

// `below` must start with `prefix`. With prefix "players/", the path "players/ann/saves/s1/items"
// lists "saves" under "ann" and drops the deeper segments; "players/ann" alone adds nothing.
void StoredDocument::AddSubCollection(std::map<std::string, CloudListEntry>& entries, const std::string& prefix,
                                      const std::string& below) {
    const std::string rest = below.substr(prefix.size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) return;
    const std::string id = rest.substr(0, slash);
    const size_t end = rest.find('/', slash + 1);
    const std::string name = rest.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
    CloudListEntry& entry = entries[id];
    entry.id = id;
    // Several deeper paths can run through one sub-collection, so its name is added once.
    if (std::find(entry.subCollections.begin(), entry.subCollections.end(), name) == entry.subCollections.end())
        entry.subCollections.push_back(name);
}

}  // namespace gatehold::platform
