#pragma once
// The values a cloud document holds, and the paths that name documents and fields.
//
// A document is a JSON object whose values are integers, doubles (a JSON number with a fraction
// or exponent), booleans, texts, timestamps, arrays and maps (objects), nested as deep as
// kMaxDepth. A timestamp is the object {"$time": "yyyy-MM-ddTHH:mm:ss.fffffffZ"}: one instant, in
// UTC, always. Field names never start with "$", so the tag cannot be mistaken for data.
//
// Paths come from other players and the command line: a path is segments joined by "/", a field
// path segments joined by ".", and every segment is 1 to kMaxSegment characters of
// [A-Za-z0-9_-]. Nothing else reaches the store, so no path can climb out of its collection or
// alter a query.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace gatehold::platform {

using CloudValue = nlohmann::ordered_json;
// Field paths with their new values, in the order given.
using CloudFieldUpdates = std::vector<std::pair<std::string, CloudValue>>;

struct CloudLimits {
    static constexpr size_t kMaxSegment = 128;
    static constexpr size_t kMaxSegments = 16;
    static constexpr size_t kMaxDepth = 20;
    // The stored text of one document.
    static constexpr size_t kMaxDocumentBytes = 1 << 20;
};

struct CloudTime {
    static constexpr const char* kTag = "$time";
    // The instant as a timestamp value. A local value is wall time at `localOffset`; an
    // unspecified one counts as UTC.
    static CloudValue Make(DateTime value, TimeSpan localOffset = TimeSpan{});
    static bool Is(const CloudValue& value);
    // The instant, kind Utc; none for anything that is not a well-formed timestamp.
    static std::optional<DateTime> Read(const CloudValue& value);
};

struct CloudPath {
    // "" when the segment is of the safe form, else why not.
    static std::string CheckSegment(std::string_view segment);
    // The segments of a "/" path; none with `error` set when a segment is not safe or there are
    // too many.
    static std::optional<std::vector<std::string>> Split(std::string_view path, std::string& error,
                                                         char separator = '/');
    // A document path has an even number of segments (collection, id, collection, id ...), a
    // collection path an odd number.
    static bool IsDocument(const std::vector<std::string>& segments) { return !segments.empty() && segments.size() % 2 == 0; }
    static bool IsCollection(const std::vector<std::string>& segments) { return segments.size() % 2 == 1; }
    static std::string Join(const std::vector<std::string>& segments, size_t count, char separator = '/');
};

// "" when `document` is an object of the value forms above with safe field names, else the first
// problem with the field it is in.
std::string CheckCloudDocument(const CloudValue& document);
// Sets the value at a "." field path inside `document`, making the maps on the way (a value on
// the way that is not a map is replaced by one). "" or the problem.
std::string SetCloudField(CloudValue& document, std::string_view fieldPath, CloudValue value);
// The value at a field path, or none.
const CloudValue* FindCloudField(const CloudValue& document, std::string_view fieldPath);

}  // namespace gatehold::platform
