#pragma once
// What the script tests share: a table check of lines the parser must refuse, and a runner of
// script text against one context.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/UiScript.h"

namespace gatehold::test {

// A script text and the start of the error its parsing must fail with.
struct BadScript {
    const char* text;
    const char* error;
};

// Each text fails to parse as "s.txt", with an error that starts as given.
inline void ExpectParseErrors(std::span<const BadScript> cases) {
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<app::UiScriptLine> lines;
        std::string error;
        EXPECT_FALSE(app::UiScript::Parse(c.text, "s.txt", lines, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// Parses and runs script text as "s.txt" against `context`; false, with `error` set, when it
// fails to parse or to run.
struct ScriptRunner {
    bool Run(const std::string& text) {
        std::vector<app::UiScriptLine> lines;
        if (!app::UiScript::Parse(text, "s.txt", lines, error)) return false;
        return app::UiScript::Run(lines, "s.txt", context, error);
    }
    app::UiScriptContext context;
    std::string error;
};

}  // namespace gatehold::test
