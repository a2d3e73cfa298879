/*
 * Pins the byte layout of the hero package: five 32-bit integers, most significant byte first,
 * followed by four unused bytes, 24 in total. Packages are written with Serialize and read back
 * with Deserialize, which gives an empty optional and an error text when it refuses the input. The
 * mob package is covered as well, where both directions refuse.
 */
#include "matches/realtime/HeroPackage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "matches/realtime/MobPackage.h"

namespace gatehold {
namespace {

// The arguments follow the order of the fields in the bytes. All five have the same type, so a
// swapped pair would still compile.
HeroPackage Package(int32_t id, int32_t star, int32_t critical, int32_t slot, int32_t dots) {
    HeroPackage p;
    p.itemDetailId = id;
    p.grade = star;
    p.criticalDamage = critical;
    p.slot = slot;
    p.dotCount = dots;
    return p;
}

std::optional<HeroPackage> Read(const std::vector<uint8_t>& bytes, std::string& error) {
    return HeroPackage::Deserialize(bytes.data(), bytes.size(), error);
}

TEST(HeroPackage, AHeroOfStarTwoOnSlotThreeIsTheseTwentyFourBytesAndReadsBackEqual) {
    const HeroPackage sent = Package(7, 2, HeroPackage::kSentCriticalDamage, 3, 0);
    const auto bytes = sent.Serialize();
    // Written out by hand and also used as the input of the read, so a mistake made alike in
    // writing and reading cannot cancel out. The 0x78 at byte 11 is the low byte of 120.
    const std::vector<uint8_t> expected{0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 0x78, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
    std::string error;
    const auto read = Read(expected, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, sent);
    EXPECT_EQ(read->Fields(), "id=7 star=2 critical=120 slot=3 dots=0");
}

TEST(HeroPackage, EachFieldIsABigEndianSignedIntegerAtItsOffset) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // The extremes and negative values exercise the sign bit. 0x01020304 has four different bytes,
    // which exposes a wrong order, and 0x7F000080 has a low byte with its top bit set, which
    // exposes sign extension while the bytes are joined.
    const HeroPackage cases[] = {
        Package(kMin, kMax, -1, 0, 1),
        Package(kMax, kMin, 0, -1, kMin),
        Package(0x01020304, -2, 0x7F000080, kMax, -0x01020304),
    };
    for (const HeroPackage& sent : cases) {
        const auto bytes = sent.Serialize();
        const int32_t fields[] = {sent.itemDetailId, sent.grade, sent.criticalDamage, sent.slot, sent.dotCount};
        for (size_t f = 0; f < 5; ++f) {
            // Unsigned, so the shifts move plain bits. For 0x01020304, b = 0 shifts by 24 and
            // gives 0x01, and b = 3 shifts by 0 and gives 0x04.
            const auto bits = static_cast<uint32_t>(fields[f]);
            for (size_t b = 0; b < 4; ++b)
                EXPECT_EQ(bytes[f * 4 + b], static_cast<uint8_t>(bits >> (24 - 8 * b))) << sent.Fields() << " field " << f << " byte " << b;
        }
        for (size_t b = 20; b < 24; ++b) EXPECT_EQ(bytes[b], 0) << "the last four bytes stay 0";
        std::string error;
        const auto read = HeroPackage::Deserialize(bytes.data(), bytes.size(), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(*read, sent);
    }
}

TEST(HeroPackage, OnlyExactlyTwentyFourBytesAreReadAndEachReadStandsAlone) {
    // 20 bytes would hold all five fields but not the unused tail, 23 and 25 miss by one, and 48
    // is two whole packages.
    const std::vector<size_t> lengths{0, 1, 20, 23, 25, 48, 1024 * 1024};
    for (size_t length : lengths) {
        // Every byte set, so that a read of any part of it would show.
        const std::vector<uint8_t> bytes(length, 0x5A);
        std::string error;
        EXPECT_FALSE(Read(bytes, error)) << length;
        EXPECT_EQ(error, "a hero package is 24 bytes, got " + std::to_string(length));
    }
    std::string error;
    // The length is right here, so the pointer has to be checked on its own.
    EXPECT_FALSE(HeroPackage::Deserialize(nullptr, 24, error)) << "no bytes at all";
    // A package read after a longer one and after a shorter one has only its own bytes.
    const auto first = Package(9, 3, 120, 14, 0).Serialize();
    std::vector<uint8_t> longer(first.begin(), first.end());
    longer.push_back(0xFF);
    EXPECT_FALSE(Read(longer, error));
    std::vector<uint8_t> shorter(first.begin(), first.end() - 1);
    EXPECT_FALSE(Read(shorter, error));
    // Differs from the first package in every field but the dots, so a value left over from the
    // earlier reads would show.
    const auto second = Package(1, 1, 100, 0, 0).Serialize();
    const auto read = HeroPackage::Deserialize(second.data(), second.size(), error);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Package(1, 1, 100, 0, 0));
    // Bytes 20 to 23 carry nothing: a sender that fills them still sends the same hero.
    std::vector<uint8_t> padded(second.begin(), second.end());
    padded[20] = padded[23] = 0xEE;
    ASSERT_TRUE(Read(padded, error));
    EXPECT_EQ(*Read(padded, error), Package(1, 1, 100, 0, 0));
}

TEST(MobPackage, NoMobPayloadIsDefinedSoNoneIsWrittenOrRead) {
    std::string error;
    EXPECT_FALSE(MobPackage::Serialize(MobPackage{3, 1}, error));
    EXPECT_EQ(error, "no mob payload is defined: mobs are not sent");
    // 24 is the size of a hero package: even that length is refused for a mob.
    for (size_t length : {size_t{0}, size_t{14}, size_t{24}}) {
        const std::vector<uint8_t> bytes(length, 1);
        EXPECT_FALSE(MobPackage::Deserialize(bytes.data(), bytes.size(), error)) << length;
    }
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_TRUE((MobPackage{0, 1}.IsMine()));
    EXPECT_FALSE((MobPackage{0, 2}.IsMine()));
}

}  // namespace
}  // namespace gatehold
