#pragma once
// Reads JSON text that another player or another process wrote: stored documents, search
// answers, recorded matches. The text is outside input, so reading it is bounded in every way a
// writer could abuse:
// - nesting: a container deeper than `maxDepth` (the writer's own bound, CloudLimits::kMaxDepth)
//   is refused before anything walks the value recursively;
// - width: an object's members are kept in their order with a sorted index beside them, so a
//   document of many members reads in n log n, never n squared (a member given twice keeps its
//   first place and its last value, as a plain JSON reader does);
// - a NUL byte ends no text early: bytes after it would otherwise go unread and unjudged;
// - a number too large for a double is refused naming its member, not as a parser fault.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudValue.h"

namespace gatehold::platform {

class CloudJsonReader {
public:
    struct Problem {
        // Where the problem is ("Actions[3].Time"), empty for the text as a whole.
        std::string member;
        std::string message;
        // The text is not JSON at all (`message` is the parser's reason).
        bool notJson = false;
        // "not JSON: ..." or "MEMBER: ..." (the message alone without a member).
        std::string Text() const;
    };

    static std::optional<CloudValue> Parse(std::string_view text, Problem& problem,
                                           size_t maxDepth = CloudLimits::kMaxDepth);
};

}  // namespace gatehold::platform
