/*
 * Checks numbers that are held and saved as AES-256-CBC ciphertext: what the bytes are, that they
 * decrypt to the exact number, and how unset, damaged or unconfigured values behave. Expected
 * bytes come from a second encryption path built here on OpenSSL, so a mistake in the platform
 * call cannot confirm itself. Key and IV come from the loaded security settings, which the helpers
 * and the values under test share. One test points the configuration at an empty folder to see
 * each use fail, and the last ones cover the integer stat wrapper built on the same type.
 */
#include "framework/values/SafeValue.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/values/SafeDouble.h"
#include "framework/values/SafeInt.h"
#include "framework/values/SafeStatData.h"
#include "framework/data/SaveSerializer.h"
#include "framework/data/SecuritySettings.h"
#include "framework/values/StatValue.h"
#include "platform/Crypto.h"
#include "platform/SaveJson.h"
#include "platform/engine/Resources.h"
#include "tests/platform/TempFolder.h"

namespace gatehold {
namespace {

using platform::crypto::Bytes;

// The configured key and IV; the tests use them as inputs only and never print them.
const SecuritySettings& Settings() {
    // Throws instead of returning null, so a test that needs the key stops with a clear cause. It
    // cannot be used once the config root has been moved to a folder without settings.
    const SecuritySettings* settings = SecuritySettings::Get();
    if (!settings) throw std::runtime_error("the shipped security settings did not load");
    return *settings;
}

// One AES-256-CBC block without padding, through OpenSSL directly rather than the platform call
// the code under test uses.
Bytes RawBlock(const Bytes& block16, bool encrypt) {
    const SecuritySettings& s = Settings();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // OpenSSL may write up to one block more than the input, so 16 bytes in need room for 32; the
    // resize below cuts the result to what was written.
    Bytes out(32);
    int n = 0;
    int tail = 0;
    // Padding has to be turned off after the init and before data goes through. With it on,
    // encryption would append another block and decryption would strip the padding bytes that the
    // tests want to compare.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, s.safeValueKey.data(), s.safeValueIv.data(),
                                  encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        EVP_CipherUpdate(ctx.get(), out.data(), &n, block16.data(), static_cast<int>(block16.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
        throw std::runtime_error("OpenSSL failed");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// PKCS#7 for a single block: the fill byte is the number of bytes added, so a 4-byte integer gets
// twelve 0x0C and an 8-byte double eight 0x08. The input must be shorter than 16 bytes, because a
// full block would need a whole further block of padding.
Bytes Padded(Bytes plain) {
    const auto pad = static_cast<uint8_t>(16 - plain.size());
    plain.resize(16, pad);
    return plain;
}

std::string SavedText(const SafeInt& value) { return platform::SaveJson::Write(ToSave(value)); }

// Goes through real JSON text, so the value is rebuilt as a load would build it. T must be default
// constructible, since FromSave fills an existing object.
template <class T>
T ReadSaved(const std::string& json) {
    auto parsed = platform::SaveJson::Parse(json);
    if (!parsed) throw std::runtime_error("bad test JSON: " + json);
    T out;
    FromSave(*parsed.value, out);
    return out;
}

// Key and IV are fixed, so encryption is deterministic and equal numbers can be compared by their
// bytes. Four bytes of plaintext pad out to one 16-byte block.
TEST(SafeValueTest, EqualIntegersGiveEqualSixteenByteCiphertexts) {
    const SafeInt a(0);
    const SafeInt b(0);
    EXPECT_EQ(16u, a.bytes.size());
    EXPECT_EQ(a.bytes, b.bytes);
    EXPECT_NE(a.bytes, SafeInt(1).bytes);
}

TEST(SafeValueTest, BytesAreAesOfTheLittleEndianNumberWithPkcs7Padding) {
    struct Case {
        const char* label;
        Bytes bytes;
        Bytes plain;
    };
    // Low byte first: -2 is 0xFFFFFFFE and is laid out as FE FF FF FF, and 0.5, whose bits are
    // 0x3FE0000000000000, ends in E0 3F.
    const std::vector<Case> cases{
        {"int 1", SafeInt(1).bytes, {0x01, 0x00, 0x00, 0x00}},
        {"int -2", SafeInt(-2).bytes, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"int 0x12345678", SafeInt(0x12345678).bytes, {0x78, 0x56, 0x34, 0x12}},
        {"double 0.5", SafeDouble(0.5).bytes, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RawBlock(Padded(c.plain), true), c.bytes) << c.label;
        EXPECT_EQ(Padded(c.plain), RawBlock(c.bytes, false)) << c.label;
    }
}

TEST(SafeValueTest, NumbersRoundTripExactly) {
    for (int32_t n : {0, 1, -1, 1000000, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        SafeInt value(n);
        EXPECT_EQ(n, value.Value());
        // Flipping a few low bits gives a different number without overflow, even at the two
        // limits.
        value.SetValue(n ^ 0x55);
        EXPECT_EQ(n ^ 0x55, value.Value());
    }
    const double doubles[] = {0.5, 0.1, -0.0, 1e300, std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double d : doubles) {
        const SafeDouble value(d);
        // Compares bit patterns, because == would call NaN unequal to itself and would not tell
        // -0.0 from 0.0.
        EXPECT_EQ(std::bit_cast<uint64_t>(d), std::bit_cast<uint64_t>(value.Value())) << d;
    }
}

TEST(SafeValueTest, SavedFormIsTheCiphertextOnly) {
    const SafeDouble half(0.5);
    const SaveValue saved = ToSave(half);
    ASSERT_TRUE(saved.IsObject());
    ASSERT_EQ(1u, saved.GetObject().size());
    const SaveValue* bytes = saved.Find("bytes");
    ASSERT_NE(nullptr, bytes);
    ASSERT_TRUE(bytes->IsArray());
    EXPECT_EQ(16u, bytes->GetArray().size());

    // Read back as the save reader makes it: bytes only, no protector yet.
    const auto read = ReadSaved<SafeDouble>(platform::SaveJson::Write(saved));
    EXPECT_EQ(half.bytes, read.bytes);
    EXPECT_EQ(0.5, read.Value());

    const auto stat = ReadSaved<SafeStatData>(platform::SaveJson::Write(ToSave(SafeStatData(StatValue(-37)))));
    EXPECT_EQ(-37, stat.value.Value());
}

TEST(SafeValueTest, ValueMadeFromBytesAloneReadsTheNumber) {
    SafeInt read;
    read.bytes = SafeInt(1234).bytes;
    EXPECT_EQ(1234, read.Value());
}

TEST(SafeValueTest, NeverSetReadsZero) {
    struct Case {
        const char* label;
        Bytes bytes;
    };
    // A value that was never set has no ciphertext, and these forms of that all read as 0: no
    // bytes, or eight zero bytes.
    const std::vector<Case> cases{
        {"fresh", SafeInt().bytes},
        {"empty", {}},
        {"eight zero bytes", Bytes(8, 0)},
        {"null in the file", ReadSaved<SafeInt>(R"({"bytes":null})").bytes},
        {"missing from the file", ReadSaved<SafeInt>("{}").bytes},
    };
    for (const auto& c : cases) {
        SafeInt i;
        i.bytes = c.bytes;
        EXPECT_EQ(0, i.Value()) << c.label;
        SafeDouble d;
        d.bytes = c.bytes;
        EXPECT_EQ(0.0, d.Value()) << c.label;
        // Reading must not replace the placeholder bytes with an encrypted zero.
        EXPECT_EQ(c.bytes, d.bytes) << c.label;
    }
    // Files written before a value was ever set hold the fresh value's 8 zeros.
    EXPECT_EQ(R"({"bytes":[0,0,0,0,0,0,0,0]})", SavedText(SafeInt()));
}

TEST(SafeValueTest, DamagedBytesFailAndStayUnchanged) {
    Bytes nonZeroEight(8, 0);
    nonZeroEight[3] = 1;
    // The last plaintext byte gives the padding length, and 1 to 16 is valid. This block and the
    // 0x11 one below decrypt to a last byte of 0 and of 17.
    Bytes zeroPad(16, 0x01);
    zeroPad[15] = 0x00;
    Bytes overlongPad(16, 0x11);
    // Decrypts with correct padding but to two bytes, too few for either number type.
    const Bytes twoBytePlain = platform::crypto::AesCbcEncrypt(Settings().safeValueKey, Settings().safeValueIv, {7, 7});
    struct Case {
        const char* label;
        Bytes bytes;
        bool asDouble;
    };
    const std::vector<Case> cases{
        {"15 bytes", Bytes(15, 0x2A), false},
        {"17 bytes", Bytes(17, 0x2A), false},
        {"8 bytes not all zero", nonZeroEight, false},
        {"padding byte 0", RawBlock(zeroPad, true), false},
        {"padding byte 17", RawBlock(overlongPad, true), true},
        {"two bytes of plaintext", twoBytePlain, false},
        {"an integer's bytes read as a double", SafeInt(5).bytes, true},
    };
    const std::string keyHex = platform::crypto::ToHex(Settings().safeValueKey);
    const std::string ivHex = platform::crypto::ToHex(Settings().safeValueIv);
    for (const auto& c : cases) {
        SafeInt i;
        SafeDouble d;
        i.bytes = d.bytes = c.bytes;
        std::string message;
        try {
            if (c.asDouble)
                (void)d.Value();
            else
                (void)i.Value();
            ADD_FAILURE() << c.label << ": no SafeValueError";
        } catch (const SafeValueError& e) {
            message = e.what();
        }
        // A failed read leaves the ciphertext as it was, and its message must not carry the key or
        // the IV in hex.
        EXPECT_EQ(c.bytes, c.asDouble ? d.bytes : i.bytes) << c.label;
        EXPECT_TRUE(message.find(keyHex) == std::string::npos && message.find(ivHex) == std::string::npos) << c.label;
    }
}

TEST(SafeValueTest, WithoutSecuritySettingsEveryUseFails) {
    const test::TempFolder emptyConfig;
    platform::Resources::SetConfigRoot(emptyConfig.Path().string());
    ASSERT_EQ(nullptr, SecuritySettings::Get());
    const std::vector<std::pair<const char*, std::function<void()>>> uses{
        {"SafeInt(1)", [] { SafeInt value(1); }},
        {"SafeDouble(1)", [] { SafeDouble value(1.0); }},
        {"fresh SafeInt read", [] { (void)SafeInt().Value(); }},
        {"fresh SafeDouble set", [] { SafeDouble().SetValue(2.0); }},
        {"InitAes", [] { SafeInt().InitAes(); }},
    };
    for (const auto& [label, use] : uses) {
        try {
            use();
            ADD_FAILURE() << label << ": no SafeValueError";
        } catch (const SafeValueError& e) {
            EXPECT_STREQ("security settings are not available", e.what()) << label;
        }
    }
}

TEST(SafeValueTest, CopiesAreIndependentValues) {
    SafeInt original(10);
    SafeInt copy = original;
    EXPECT_EQ(10, copy.Value());
    copy.SetValue(11);
    EXPECT_EQ(10, original.Value());
    original = copy;
    EXPECT_EQ(11, original.Value());
    SafeInt moved = std::move(copy);
    EXPECT_EQ(11, moved.Value());
}

TEST(SafeStatDataTest, MadeFromAnIntegerStatOnly) {
    const SafeStatData stat(StatValue(42));
    EXPECT_EQ(42, stat.value.Value());
    EXPECT_EQ(SafeInt(42).bytes, stat.value.bytes);
    try {
        SafeStatData fromFloat{StatValue(1.0f)};
        ADD_FAILURE() << "no InvalidCastError";
    } catch (const InvalidCastError& e) {
        EXPECT_STREQ("Cannot cast this StatValue instance into an integer, because it contains a Float value.", e.what());
    }
}

TEST(SafeStatDataTest, SavesOnlyTheValue) {
    SafeStatData stat(StatValue(3));
    // The name is set so that its absence from the saved object means something.
    stat.name = "Gold";
    const SaveValue saved = ToSave(stat);
    ASSERT_TRUE(saved.IsObject());
    ASSERT_EQ(1u, saved.GetObject().size());
    EXPECT_NE(nullptr, saved.Find("value"));
}

}  // namespace
}  // namespace gatehold
