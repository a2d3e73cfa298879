/*
 * Hides cheat controls unless the configuration allows them, and parses the numbers typed into
 * them; both helpers are static, so buttons that do not derive from this class use them too.
 */
#include "services/cheats/CheatBtn.h"

#include <charconv>

#include "framework/boot/GlobalConfig.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

bool CheatBtn::CheatsEnabled() {
    const GlobalConfig* config = GlobalConfig::Ins();
    return config && config->cheatEnabled;
}

std::optional<int32_t> CheatBtn::ReadNumber(const std::string& text, int32_t min, int32_t max) {
    // from_chars takes a leading '-' but no '+', spaces or a base prefix, as wanted.
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Comparing stop with end refuses trailing text, so "12a" is no number.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // Checked in 64 bits before narrowing: 3000000000 parses but is refused rather than wrapped.
    if (value < min || value > max) return std::nullopt;
    return static_cast<int32_t>(value);
}

void CheatBtn::OnCreated() { gameObject().SetActive(CheatsEnabled()); }

}  // namespace gatehold
