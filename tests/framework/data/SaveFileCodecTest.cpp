/*
 * Checks the way from a save block's text to its file: the file name, the encoded content and the
 * settings that carry the password and the keys. Encode takes a text and a password; Decode gives
 * the text back, or gives nothing and puts a reason in the caller's `error`. The settings parser
 * reports in the same way, with the extra rule that its reason must not repeat a secret.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/data/SaveFileCodec.h"
#include "framework/data/SaveStore.h"
#include "framework/data/SecuritySettings.h"

namespace gatehold {
namespace {

TEST(SaveFileCodecTest, FileNamesAreTheBase64OfTheBlockNames) {
    const std::pair<const char*, const char*> names[] = {
        {"BasicUserData", "QmFzaWNVc2VyRGF0YQ=="}, {"UserData", "VXNlckRhdGE="},
        {"UserCurrency", "VXNlckN1cnJlbmN5"},      {"UserTimer", "VXNlclRpbWVy"},
        {"UserInventory", "VXNlckludmVudG9yeQ=="}, {"UserQuest", "VXNlclF1ZXN0"},
        {"UserShop", "VXNlclNob3A="},              {"UserStore", "VXNlclN0b3Jl"},
        {"UserAchievement", "VXNlckFjaGlldmVtZW50"}, {"UserSaveData", "VXNlclNhdmVEYXRh"},
    };
    for (auto [block, file] : names) EXPECT_EQ(SaveStore::FileName(block), file) << block;
    // The loop only covers the table, so the count catches a block type that the store has and the
    // table lacks.
    EXPECT_EQ(SaveStore::BlockTypes().size(), std::size(names));
}

TEST(SaveFileCodecTest, EncodeThenDecodeGivesTheTextBackUnderTheSamePasswordOnly) {
    const std::string json = R"({"name":"\u00e9","$type":"BasicUserData"})";
    const std::string file = SaveFileCodec::Encode(json, "abcdefghij");
    EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    std::string error;
    auto back = SaveFileCodec::Decode(file, "abcdefghij", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, json);
    EXPECT_FALSE(SaveFileCodec::Decode(file, "jihgfedcba", error));
    EXPECT_FALSE(error.empty());
    // Also without the leading mark, as some tools strip it.
    EXPECT_TRUE(SaveFileCodec::Decode(file.substr(3), "abcdefghij", error));
}

TEST(SaveFileCodecTest, DamagedFilesAreRefusedWithAReason) {
    const std::string good = SaveFileCodec::Encode("{}", "abcdefghij");
    // Salt and IV are random: make sure the changed character really differs.
    std::string changed = good;
    // Past the 3-byte mark this is Base64 character 57, counted from 0. It starts at bit 342 and
    // so touches decoded bytes 42 and 43.
    changed[60] = changed[60] == 'A' ? 'B' : 'A';
    const std::string cases[] = {
        "",                                // empty
        "\xEF\xBB\xBF",                    // a mark and nothing
        "!!!!",                            // not Base64
        "AAAA",                            // too short for salt, IV and a block
        good.substr(0, good.size() - 8),   // cut short
        changed,                           // a changed character in the IV
    };
    for (const auto& file : cases) {
        // Declared per file, so a reason left by one cannot pass for the next.
        std::string error;
        auto text = SaveFileCodec::Decode(file, "abcdefghij", error);
        // A changed IV garbles the only block: the padding check refuses nearly all of those, and
        // what slips through is not the text.
        EXPECT_FALSE(text && *text == "{}") << file.size();
        if (!text) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(SecuritySettingsTest, InvalidSettingsNameTheMemberButNeverAValue) {
    // 64 and 32 hex digits, which the last part expects back as 32 and 16 bytes.
    const std::string key(64, 'a'), iv(32, 'b');
    struct Case {
        std::string text;
        const char* member;
    };
    // The first text is no JSON at all; the others spoil or leave out one member each. Of the
    // password cases one has a capital letter and one has nine letters, while the ten small
    // letters of the valid text pass.
    const Case cases[] = {
        {"not json", "JSON"},
        {R"({"safeValueKey":")" + key + R"(","safeValueIv":")" + iv + R"("})", "savePassword"},
        {R"({"savePassword":"Secretword","safeValueKey":")" + key + R"(","safeValueIv":")" + iv + R"("})", "savePassword"},
        {R"({"savePassword":"shortword","safeValueKey":")" + key + R"(","safeValueIv":")" + iv + R"("})", "savePassword"},
        {R"({"savePassword":"secretword","safeValueKey":"abc","safeValueIv":")" + iv + R"("})", "safeValueKey"},
        {R"({"savePassword":"secretword","safeValueKey":")" + key + R"(","safeValueIv":"zz"})", "safeValueIv"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SecuritySettings::Parse(c.text, error)) << c.member;
        EXPECT_NE(error.find(c.member), std::string::npos) << error;
        // Without its first letter the search finds both "Secretword" and "secretword".
        EXPECT_EQ(error.find("ecretword"), std::string::npos);
        EXPECT_EQ(error.find(key), std::string::npos);
    }
    std::string error;
    auto ok = SecuritySettings::Parse(R"({"savePassword":"secretword","safeValueKey":")" + key +
                                          R"(","safeValueIv":")" + iv + R"("})",
                                      error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->safeValueKey.size(), 32u);
    EXPECT_EQ(ok->safeValueIv.size(), 16u);
    EXPECT_NE(SecuritySettings::Get(), nullptr) << "the shipped settings are valid";
}

}  // namespace
}  // namespace gatehold
