/*
 * Checks the values and paths of cloud documents, turns instants into their tagged form and back,
 * and reads or sets one field by its path. CloudPath::CheckSegment is the one rule for names:
 * Split applies it to path segments and CheckValue to the field names of maps. SetCloudField runs
 * the same recursive check as CheckCloudDocument, but on the new value alone. Checks report by the
 * text they return, empty for no problem, and the first problem found ends the walk.
 */
#include "platform/cloud/CloudValue.h"

#include <cmath>

namespace gatehold::platform {

namespace {

bool SafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// `where` is the path so far and grows on the way down, as in "Actions[3].Time"; `depth` is the
// number of containers around the value. The depth test comes first, so it bounds the recursion
// too.
std::string CheckValue(const CloudValue& value, const std::string& where, size_t depth) {
    if (depth > CloudLimits::kMaxDepth) return where + ": nested deeper than " + std::to_string(CloudLimits::kMaxDepth);
    switch (value.type()) {
        case CloudValue::value_t::null:
        case CloudValue::value_t::boolean:
        case CloudValue::value_t::number_integer:
        case CloudValue::value_t::number_unsigned:
        case CloudValue::value_t::string:
            return {};
        case CloudValue::value_t::number_float:
            if (!std::isfinite(value.get<double>())) return where + ": not a finite number";
            return {};
        case CloudValue::value_t::array:
            for (size_t i = 0; i < value.size(); ++i)
                if (std::string problem = CheckValue(value[i], where + "[" + std::to_string(i) + "]", depth + 1);
                    !problem.empty())
                    return problem;
            return {};
        case CloudValue::value_t::object:
            // An object with the tag is judged as a timestamp, not as a map: a further member
            // beside the tag makes Read fail, and the tag itself would not pass CheckSegment
            // because of its '$'.
            if (value.contains(CloudTime::kTag)) {
                if (!CloudTime::Read(value)) return where + ": not a well-formed timestamp";
                return {};
            }
            for (const auto& [key, member] : value.items()) {
                const std::string at = where.empty() ? key : where + "." + key;
                if (std::string why = CloudPath::CheckSegment(key); !why.empty()) return at + ": field name " + why;
                if (std::string problem = CheckValue(member, at, depth + 1); !problem.empty()) return problem;
            }
            return {};
        default:
            return where + ": not a value a document can hold";
    }
}

}  // namespace

CloudValue CloudTime::Make(DateTime value, TimeSpan localOffset) {
    // Only a local value is shifted: 14:00 at an offset of +2 hours becomes 12:00. Others keep
    // their clock reading and are marked Utc, the kind Read insists on.
    DateTime utc = value.Kind() == DateTimeKind::Local ? value.ToUniversalTime(localOffset)
                                                       : DateTime::SpecifyKind(value, DateTimeKind::Utc);
    CloudValue out = CloudValue::object();
    out[kTag] = utc.ToRoundTripString();
    return out;
}

bool CloudTime::Is(const CloudValue& value) { return value.is_object() && value.size() == 1 && value.contains(kTag); }

std::optional<DateTime> CloudTime::Read(const CloudValue& value) {
    if (!Is(value)) return std::nullopt;
    const CloudValue& text = value[kTag];
    if (!text.is_string()) return std::nullopt;
    const std::string& s = text.get_ref<const std::string&>();
    // Only the UTC form is an instant.
    if (s.empty() || s.back() != 'Z') return std::nullopt;
    auto parsed = DateTime::ParseRoundTrip(s);
    if (!parsed || parsed->Kind() != DateTimeKind::Utc) return std::nullopt;
    return parsed;
}

std::string CloudPath::CheckSegment(std::string_view segment) {
    if (segment.empty()) return "is empty";
    if (segment.size() > CloudLimits::kMaxSegment)
        return "is longer than " + std::to_string(CloudLimits::kMaxSegment) + " characters";
    for (char c : segment)
        if (!SafeChar(c)) return "may hold only letters, digits, '_' and '-'";
    return {};
}

std::optional<std::vector<std::string>> CloudPath::Split(std::string_view path, std::string& error, char separator) {
    std::vector<std::string> segments;
    size_t start = 0;
    // The piece after the last separator is checked too, so "a/" fails with "segment 2 is empty"
    // and an empty path with "segment 1 is empty".
    while (true) {
        const size_t end = path.find(separator, start);
        std::string_view segment = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (std::string why = CheckSegment(segment); !why.empty()) {
            error = "segment " + std::to_string(segments.size() + 1) + " " + why;
            return std::nullopt;
        }
        segments.emplace_back(segment);
        if (segments.size() > CloudLimits::kMaxSegments) {
            error = "more than " + std::to_string(CloudLimits::kMaxSegments) + " segments";
            return std::nullopt;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return segments;
}

std::string CloudPath::Join(const std::vector<std::string>& segments, size_t count, char separator) {
    std::string out;
    for (size_t i = 0; i < count && i < segments.size(); ++i) {
        if (i) out += separator;
        out += segments[i];
    }
    return out;
}

std::string CheckCloudDocument(const CloudValue& document) {
    if (!document.is_object() || CloudTime::Is(document)) return "a document is a map of fields";
    return CheckValue(document, "", 0);
}

std::string SetCloudField(CloudValue& document, std::string_view fieldPath, CloudValue value) {
    std::string error;
    auto segments = CloudPath::Split(fieldPath, error, '.');
    if (!segments) return "field path \"" + std::string(fieldPath) + "\": " + error;
    if (segments->size() + 1 > CloudLimits::kMaxDepth) return "field path \"" + std::string(fieldPath) + "\": too deep";
    // The value is checked at the depth it will have: for "a.b" that is 2, with the document at 0
    // and "a" at 1. This runs before anything is changed, so a refused value leaves the document
    // as it was.
    if (std::string problem = CheckValue(value, std::string(fieldPath), segments->size()); !problem.empty())
        return problem;
    CloudValue* at = &document;
    for (size_t i = 0; i + 1 < segments->size(); ++i) {
        CloudValue& next = (*at)[(*segments)[i]];
        // A timestamp is an object too, but a member added beside its tag would make it neither
        // timestamp nor map, so it is replaced.
        if (!next.is_object() || CloudTime::Is(next)) next = CloudValue::object();
        at = &next;
    }
    (*at)[segments->back()] = std::move(value);
    return {};
}

// The pointer leads into `document` and holds only while that is alive and unchanged. A bad path,
// a missing member and a non-map on the way all give nullptr. List entries cannot be reached, nor
// a timestamp's text, since Split refuses the '$'.
const CloudValue* FindCloudField(const CloudValue& document, std::string_view fieldPath) {
    std::string error;
    auto segments = CloudPath::Split(fieldPath, error, '.');
    if (!segments) return nullptr;
    const CloudValue* at = &document;
    for (const std::string& segment : *segments) {
        if (!at->is_object()) return nullptr;
        auto it = at->find(segment);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}

}  // namespace gatehold::platform
