#include "framework/util/Helper.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/engine/Engine.h"

namespace gatehold {
namespace {
// The generator state is process-wide; a process reset makes the next draw seed afresh.
const bool kResetRegistered = [] {
    platform::Engine::RegisterReset(&Helper::Reset);
    return true;
}();
}  // namespace

std::string Helper::ToHourFormat(double seconds) {
    if (std::isnan(seconds)) throw std::invalid_argument("ToHourFormat: duration is not a number");
    // 1e15 s keeps every component well inside 64-bit arithmetic.
    if (seconds > 1e15) throw std::out_of_range("ToHourFormat: duration too large");
    const auto total = seconds > 0 ? static_cast<int64_t>(seconds) : int64_t{0};
    const int64_t days = total / 86400;
    const int64_t hours = total / 3600 % 24;
    const int64_t minutes = total / 60 % 60;
    const int64_t secs = total % 60;
    if (days >= 1) return fmt::format("{:02}d {:02}:{:02}:{:02}", days, hours, minutes, secs);
    if (total >= 3600) return fmt::format("{:02}:{:02}:{:02}", hours, minutes, secs);
    return fmt::format("{:02}:{:02}", minutes, secs);
}

int32_t Helper::GetARandomNumber(platform::Random& rng) {
    if (!hasSetRandSeed) {
        constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
        Randx = rng.Range(kMin, 2147483647);
        Randy = rng.Range(kMin, 213214454);
        Randz = rng.Range(kMin, 131313212);
        Randw = rng.Range(kMin, 65014874);
        hasSetRandSeed = true;
    }
    // Signed 32-bit words: the left shift drops the bits pushed out the top (done on the unsigned
    // pattern), the right shifts are arithmetic (guaranteed for signed operands since C++20).
    auto shl = [](int32_t v, int n) { return static_cast<int32_t>(static_cast<uint32_t>(v) << n); };
    auto sar = [](int32_t v, int n) { return v >> n; };
    const int32_t t = Randx ^ shl(Randx, 11);
    Randx = Randy;
    Randy = Randz;
    Randz = Randw;
    Randw = Randw ^ sar(Randw, 19) ^ t ^ sar(t, 8);
    return Randw;
}

std::string Helper::GenerateSHA256(const std::string& name) {
    platform::Log::Info("Generating SHA256 hash");
    namespace crypto = platform::crypto;
    return crypto::ToHex(crypto::Sha256(name), crypto::HexCase::Upper);
}

platform::Quaternion Helper::Rotate2D(const platform::Vector2& start, const platform::Vector2& end) {
    const platform::Vector2 d = (start - end).Normalized();
    const float angle = std::atan2(d.y, d.x) * platform::math::kRad2Deg - 90.0f;
    return platform::Quaternion::Euler(0, 0, angle);
}

platform::Quaternion Helper::Rotate2D(const platform::Vector3& start, const platform::Vector3& end) {
    return Rotate2D(platform::Vector2{start.x, start.y}, platform::Vector2{end.x, end.y});
}

void Helper::Reset() {
    Randx = Randy = Randz = Randw = 0;
    hasSetRandSeed = false;
}

}  // namespace gatehold
