/*
 * Simulates a social network's login without a network: Pick or Cancel decides beforehand how the
 * next LogIn ends, and LogIn answers its callback before it returns. A successful login issues a
 * token and remembers its account name, which Verify later turns back into a profile. The rest
 * counts and records calls for whoever asks afterwards.
 */
#include "platform/services/SocialLogin.h"

#include <cstdint>
#include <map>

#include "platform/Random.h"
#include "platform/Utf8.h"
#include "platform/engine/EngineScopedState.h"

namespace gatehold::platform {

namespace {

// Tokens follow a fixed stream: a run gives the same ones every time, and none ever leaves the
// process, so nothing is gained by drawing them from the run's seed.
constexpr uint64_t kTokenSeed = 0x51A7E0C0FFEE5EEDULL;
// Four characters, exactly what Mask shows of a longer text.
constexpr const char* kTokenStart = "slt-";

struct LoginState {
    bool initialized = false;
    bool loggedIn = false;
    // The account the next logins use, none when they are to be cancelled. LogIn leaves it in
    // place.
    std::optional<std::string> picked;
    Random tokens{kTokenSeed};
    std::map<std::string, std::string> issued;  // token -> account name
    int loginCalls = 0;
    int activateCalls = 0;
    std::vector<std::string> requested;
};

LoginState& State() { return EngineScopedState<LoginState>(); }

// Fills from the right and pads with zeros: Hex(0x1a, 4) gives "001a". Digits beyond the asked
// width are dropped, and 16 hold any 64-bit value.
std::string Hex(uint64_t value, int digits) {
    std::string out(static_cast<size_t>(digits), '0');
    static constexpr char kDigits[] = "0123456789abcdef";
    for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kDigits[value & 0xf];
    return out;
}

// FNV-1a: the network's user id of a name, the same on every machine.
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : name) {
        // The cast keeps bytes from 0x80 up positive where char is signed, as otherwise the id
        // would depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace

// Returns the reason a name is refused, or an empty string when it is fine.
std::string SocialLogin::CheckAccountName(std::string_view name) {
    if (name.empty()) return "an account name is empty";
    if (name.size() > kMaxAccountName) return "an account name is at most " + std::to_string(kMaxAccountName) + " bytes";
    bool blank = true;
    // The loop has no step of its own: DecodeUtf8 moves pos past each character.
    for (size_t pos = 0; pos < name.size();) {
        const char32_t cp = utf8::DecodeUtf8(name, pos);
        if (cp == utf8::kReplacement) return "an account name is UTF-8 text";
        if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) return "an account name holds no control characters";
        if (cp != ' ') blank = false;
    }
    if (blank) return "an account name is not blank";
    return {};
}

bool SocialLogin::Pick(const std::string& accountName) {
    if (!CheckAccountName(accountName).empty()) return false;
    State().picked = accountName;
    return true;
}

void SocialLogin::Cancel() { State().picked.reset(); }

bool SocialLogin::IsInitialized() { return State().initialized; }

void SocialLogin::Init(std::function<void()> done) {
    State().initialized = true;
    if (done) done();
}

void SocialLogin::ActivateApp() { ++State().activateCalls; }

// Each success gives a new token, and earlier ones stay valid. Permissions are recorded even when
// the login is cancelled.
void SocialLogin::LogIn(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done) {
    LoginState& s = State();
    ++s.loginCalls;
    s.requested.insert(s.requested.end(), permissions.begin(), permissions.end());
    LoginResult result;
    if (s.picked) {
        result.cancelled = false;
        result.accessToken = kTokenStart + Hex(s.tokens.NextUInt64(), 16) + Hex(s.tokens.NextUInt64(), 16);
        result.grantedPermissions = permissions;
        // Stored before done runs, so the callback can already verify its token. The name is
        // copied, so a later Pick does not change whose token it is.
        s.issued[result.accessToken] = *s.picked;
    }
    s.loggedIn = !result.cancelled;
    if (done) done(result);
}

bool SocialLogin::IsLoggedIn() { return State().loggedIn; }

std::optional<SocialLogin::Profile> SocialLogin::Verify(const std::string& accessToken) {
    const LoginState& s = State();
    auto it = s.issued.find(accessToken);
    if (it == s.issued.end()) return std::nullopt;
    return ProfileOf(it->second);
}

// Depends on the name alone: the same name gives the same id in every run, with or without a
// login.
SocialLogin::Profile SocialLogin::ProfileOf(const std::string& accountName) {
    const std::string id = Hex(NameHash(accountName), 16);
    return {id, accountName, "local://social/" + id + ".png"};
}

// For text that is shown or logged: a token from LogIn becomes "slt-...(36 characters)", its fixed
// start and none of the drawn digits.
std::string SocialLogin::Mask(const std::string& accessToken) {
    // A short text would be given away by its start.
    const std::string start = accessToken.size() > 8 ? accessToken.substr(0, 4) : std::string();
    return start + "...(" + std::to_string(accessToken.size()) + " characters)";
}

int SocialLogin::LoginCalls() { return State().loginCalls; }
std::vector<std::string> SocialLogin::RequestedPermissions() { return State().requested; }
int SocialLogin::ActivateCalls() { return State().activateCalls; }

}  // namespace gatehold::platform
