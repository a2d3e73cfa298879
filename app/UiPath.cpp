/*
 * Converts between object names and the text of a path. Quoted names are JSON strings in both
 * directions: Step writes them with the JSON library and Parse reads them back with it, after
 * ClosingQuote has found where they end. Parse moves one cursor through the text, taking a name,
 * an optional index, then either the end or a slash in each round.
 */
#include "app/UiPath.h"

#include <nlohmann/json.hpp>

namespace gatehold::app {

namespace {
// The largest index a step may give: no screen holds more siblings of one name.
constexpr size_t kMaxIndex = 100000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool UiPath::NeedsQuotes(const std::string& name) {
    if (name.empty()) return true;
    // The cast matters where char is signed: bytes of non-ASCII letters would be negative there,
    // count as below 0x20 and force quotes.
    for (char c : name)
        if (c == ' ' || c == '/' || c == '[' || c == ']' || c == ':' || c == '"' || c == '\\' ||
            static_cast<unsigned char>(c) < 0x20)
            return true;
    return false;
}

std::string UiPath::Step(const std::string& name) {
    if (!NeedsQuotes(name)) return name;
    // With the replace handler, invalid UTF-8 becomes a replacement character instead of throwing,
    // so such a name does not read back as the same bytes.
    return nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// `start` is the opening quote. A backslash skips the character after it: in "a\"b" the quote at 3
// is passed over and 5 is returned.
size_t UiPath::ClosingQuote(const std::string& text, size_t start) {
    for (size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string::npos;
}

// On failure `steps` keeps those read so far, so only a true result makes it usable; it then holds
// at least one step.
bool UiPath::Parse(const std::string& text, std::vector<UiPathStep>& steps, std::string& error) {
    steps.clear();
    size_t i = 0;
    while (true) {
        UiPathStep step;
        const size_t begin = i;
        if (i < text.size() && text[i] == '"') {
            const size_t close = ClosingQuote(text, i);
            if (close == std::string::npos) {
                error = "path " + text + ": a quote is not closed";
                return false;
            }
            try {
                step.name = nlohmann::json::parse(text.substr(i, close - i + 1)).get<std::string>();
            } catch (const std::exception&) {
                error = "path " + text + ": bad escape in a quoted name";
                return false;
            }
            i = close + 1;
        } else {
            // Looser than NeedsQuotes: spaces and colons are accepted here without quotes.
            while (i < text.size() && text[i] != '/' && text[i] != '[') {
                if (text[i] == '"' || text[i] == ']') {
                    error = "path " + text + ": a name with \" or ] must be quoted as a whole";
                    return false;
                }
                step.name += text[i++];
            }
            if (step.name.empty()) {
                error = "path " + text + ": empty step at character " + std::to_string(begin + 1);
                return false;
            }
        }
        if (i < text.size() && text[i] == '[') {
            const size_t close = text.find(']', i);
            const std::string digits = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
            // Six digits at most keeps stoul from overflowing. A missing bracket leaves no digits
            // and is refused too, so `close` is a real position further down.
            bool decimal = !digits.empty() && digits.size() <= 6;
            for (char c : digits) decimal = decimal && IsDigit(c);
            if (!decimal || std::stoul(digits) > kMaxIndex) {
                error = "path " + text + ": expected an index from 0 to " + std::to_string(kMaxIndex) + " in [ ] after " +
                        Step(step.name);
                return false;
            }
            step.index = std::stoul(digits);
            step.indexed = true;
            i = close + 1;
        }
        steps.push_back(std::move(step));
        if (i == text.size()) return true;
        if (text[i] != '/') {
            error = "path " + text + ": expected / after " + Step(steps.back().name);
            return false;
        }
        // For "Shop/" the next round starts at 5 and reports an empty step at character 6.
        ++i;  // a "/" at the end leaves an empty step, refused above
    }
}

}  // namespace gatehold::app
