#pragma once
// The paths that scripts name UI elements by, and the names the dump prints so that a path can be
// copied from it. A path is steps separated by "/": the first names a shown view or dialog, the
// others objects below it. A step is an object name, written in double quotes (JSON escapes)
// when it holds a space, "/", "[", "]", ":", a quote or a backslash, or is empty; it may end in
// an index among the siblings of that name, counted from 0: `Main/List/Cell[2]`,
// `Main/"Buy Button"/Label`. Without an index a step names the first of them.
#include <string>
#include <vector>

namespace gatehold::app {

struct UiPathStep {
    std::string name;
    size_t index = 0;
    bool indexed = false;
};

class UiPath {
public:
    // False, with the reason in `error`, for an empty step, an unclosed quote or a bad index.
    static bool Parse(const std::string& text, std::vector<UiPathStep>& steps, std::string& error);
    // `name` as a step: quoted when it must be.
    static std::string Step(const std::string& name);
    static bool NeedsQuotes(const std::string& name);
    // Where the quoted text that starts at `text[start]` (a '"') ends: the index of its closing
    // quote, or npos when it is not closed.
    static size_t ClosingQuote(const std::string& text, size_t start);
};

}  // namespace gatehold::app
