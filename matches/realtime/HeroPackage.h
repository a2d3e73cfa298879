#pragma once
// A hero bought onto a board as it travels to the other player: five signed 32-bit integers,
// big-endian, at offsets 0, 4, 8, 12 and 16 of a 24-byte payload whose last four bytes are 0.
// Only a payload of exactly that length is read: each read works on its own bytes, so a short
// payload cannot pick up an earlier one's and a long one cannot overrun anything.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gatehold {

class HeroController;

struct HeroPackage {
    static constexpr uint8_t kTypeCode = 68;
    static constexpr size_t kSize = 24;
    // What a hero sent from a board carries as its critical damage.
    static constexpr int32_t kSentCriticalDamage = 120;

    // The hero definition id.
    int32_t itemDetailId = 0;
    // The hero's star.
    int32_t grade = 1;
    int32_t criticalDamage = 100;
    // The board slot's id.
    int32_t slot = 0;
    int32_t dotCount = 0;

    // A board hero: its definition, star and slot.
    static HeroPackage FromHero(const HeroController& hero);

    std::array<uint8_t, kSize> Serialize() const;
    // None, with the reason, for any length but kSize.
    static std::optional<HeroPackage> Deserialize(const uint8_t* bytes, size_t length, std::string& error);

    // "id=7 star=2 critical=120 slot=3 dots=0".
    std::string Fields() const;

    bool operator==(const HeroPackage&) const = default;
};

}  // namespace gatehold
