/*
 * Converts a board hero to the fixed-size payload sent to the other player, and back. FromHero
 * fills the fields, Serialize writes them through Put, and Deserialize reads the same offsets
 * through Get, so the two lists of offsets must change together. Deserialize checks only the
 * presence and length of the bytes, not the values in them.
 */
#include "matches/realtime/HeroPackage.h"

#include "battle/board/ActorSlot.h"
#include "battle/heroes/HeroController.h"

namespace gatehold {

namespace {

void Put(std::array<uint8_t, HeroPackage::kSize>& bytes, size_t at, int32_t value) {
    // The shifts work on an unsigned copy, so negative values keep their bit pattern: -1 becomes
    // FF FF FF FF and 258 becomes 00 00 01 02.
    const auto bits = static_cast<uint32_t>(value);
    bytes[at] = static_cast<uint8_t>(bits >> 24);
    bytes[at + 1] = static_cast<uint8_t>(bits >> 16);
    bytes[at + 2] = static_cast<uint8_t>(bits >> 8);
    bytes[at + 3] = static_cast<uint8_t>(bits);
}

int32_t Get(const uint8_t* bytes, size_t at) {
    // Each byte is widened to unsigned first; a byte of 128 or more shifted by 24 would overflow
    // the signed int it is otherwise promoted to.
    const uint32_t bits = (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
                          (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
    return static_cast<int32_t>(bits);
}

}  // namespace

HeroPackage HeroPackage::FromHero(const HeroController& hero) {
    HeroPackage package;
    package.itemDetailId = hero.DetailId();
    package.grade = hero.Star();
    package.criticalDamage = kSentCriticalDamage;
    const ActorSlot* slot = hero.Slot.Get();
    package.slot = slot ? slot->id : -1;
    package.dotCount = 0;
    return package;
}

std::array<uint8_t, HeroPackage::kSize> HeroPackage::Serialize() const {
    // The braces zero the array, which matters for bytes 20 to 23: no Put below reaches them.
    std::array<uint8_t, kSize> bytes{};
    Put(bytes, 0, itemDetailId);
    Put(bytes, 4, grade);
    Put(bytes, 8, criticalDamage);
    Put(bytes, 12, slot);
    Put(bytes, 16, dotCount);
    return bytes;
}

std::optional<HeroPackage> HeroPackage::Deserialize(const uint8_t* bytes, size_t length, std::string& error) {
    if (length != kSize || !bytes) {
        error = "a hero package is " + std::to_string(kSize) + " bytes, got " + std::to_string(length);
        return std::nullopt;
    }
    HeroPackage package;
    package.itemDetailId = Get(bytes, 0);
    package.grade = Get(bytes, 4);
    package.criticalDamage = Get(bytes, 8);
    package.slot = Get(bytes, 12);
    package.dotCount = Get(bytes, 16);
    return package;
}

std::string HeroPackage::Fields() const {
    return "id=" + std::to_string(itemDetailId) + " star=" + std::to_string(grade) + " critical=" + std::to_string(criticalDamage) +
           " slot=" + std::to_string(slot) + " dots=" + std::to_string(dotCount);
}

}  // namespace gatehold
