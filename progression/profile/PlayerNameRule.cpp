#include "progression/profile/PlayerNameRule.h"

#include "matches/records/MatchRecordCheck.h"
#include "platform/Utf8.h"
#include "platform/ui/InputField.h"

namespace gatehold {

namespace {

// U+2028 and U+2029 break a line as a line feed does, though no control range holds them.
bool LineSeparator(char32_t c) { return c == 0x2028 || c == 0x2029; }

}  // namespace

bool PlayerNameRule::Accepts(const std::string& name) {
    const size_t length = platform::InputField::Utf16Length(name);
    if (length < kMinLength || length > kMaxLength) return false;
    for (size_t at = 0; at < name.size();) {
        const size_t start = at;
        const char32_t c = platform::utf8::DecodeUtf8(name, at);
        // A replacement character read from broken bytes, not typed as itself.
        if (c == platform::utf8::kReplacement && name.compare(start, at - start, "\xEF\xBF\xBD") != 0) return false;
        if (MatchRecordCheck::HiddenCharacter(c) || LineSeparator(c)) return false;
    }
    return true;
}

}  // namespace gatehold
