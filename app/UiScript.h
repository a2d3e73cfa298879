#pragma once
// Scripted UI input for `gatehold run --script FILE`: one command a line, run in order after the
// boot reached its first view. Blank lines and lines starting with "#" are skipped. The whole
// script is checked before anything runs (unknown commands, wrong argument counts, bad
// numbers, malformed paths); a command that fails while running (a path that matches nothing, a
// tap where nothing takes the press) stops the script.
// Errors name the script and the line: "script.txt:3: no element at path Confirmation/Nope".
//
// The commands are a table (see kCommands in UiScript.cpp): a new command is one entry with its
// argument count, usage and handler.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gatehold::app {

struct UiScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
};

// What a running command may use: frame stepping, the output, and the dumps so far.
struct UiScriptContext {
    // Advances one frame of `frameSeconds`.
    std::function<void()> stepFrame;
    double frameSeconds = 1.0 / 60.0;
    std::ostream* out = nullptr;
    // Every dump's text, in order (the golden tests compare them).
    std::vector<std::string> dumps;
    // Prints a header line before each dump's text; the program uses it for its frame prefix.
    std::function<std::string(const UiScriptLine&)> dumpHeader;
    bool quit = false;
    size_t soundCursor = 0;
    // How many frames a drag takes between press and release.
    int dragSteps = 5;
    // Frames a world drag's finger rests where it came down before it moves: a hero picked up
    // lifts for 0.1 s before it follows the finger.
    int touchHoldFrames = 12;
};

class UiScript {
public:
    // An error text without the "file:line: " prefix, or none when the command succeeded.
    using Handler = std::function<std::optional<std::string>(const UiScriptLine&, UiScriptContext&)>;
    // Checks the arguments before the script runs; an error text or none.
    using Check = std::function<std::optional<std::string>(const UiScriptLine&)>;
    struct Command {
        int minArgs = 0;
        int maxArgs = 0;
        std::string usage;
        Handler run;
        Check check;
    };

    // Adds or replaces a command (tests and later features; the built-ins are in kCommands).
    static void Register(const std::string& name, Command command);
    static bool Has(const std::string& name);

    // Splits and checks the text; false with "name:line: reason" in `error`.
    static bool Parse(const std::string& text, const std::string& name, std::vector<UiScriptLine>& lines,
                      std::string& error);
    static bool ParseFile(const std::string& file, std::vector<UiScriptLine>& lines, std::string& error);
    // Runs the lines until the end or `quit`; false with "name:line: reason" in `error`.
    static bool Run(const std::vector<UiScriptLine>& lines, const std::string& name, UiScriptContext& context,
                    std::string& error);

    // Argument readers shared by the commands: false for text that is not a decimal number
    // (digits with an optional leading "-" and, for ReadFloat, a fraction: "12", "-0.25"; no
    // hexadecimal, exponent, sign "+" or blanks).
    static bool ReadInt(const std::string& text, long long& value);
    static bool ReadFloat(const std::string& text, double& value);
    static bool IsDecimal(const std::string& text, bool allowFraction);
    // A line's words: separated by blanks, with double-quoted parts (JSON escapes) kept whole and
    // as written, quotes included ("tap Main/\"Buy Button\"" is two words). False, with the
    // reason, for a quote that is not closed.
    static bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
};

}  // namespace gatehold::app
