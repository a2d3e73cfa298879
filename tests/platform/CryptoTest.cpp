#include "tests/platform/ByteHelpers.h"
#include "platform/Crypto.h"

#include "platform/Random.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace gatehold::platform::crypto {
namespace {

using namespace std::string_view_literals;

Bytes Hex(std::string_view hex) {
    const auto bytes = FromHex(hex);
    if (!bytes) throw std::invalid_argument("bad hex in a test: " + std::string(hex));
    return *bytes;
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

using test::RandomBytes;
using test::Slice;

// ---- SHA-256 ----

TEST(Sha256Test, PublishedVectors) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(Sha256(c.message)), c.digest) << c.message.size() << " bytes";
}

// ---- PBKDF2-HMAC-SHA1 ----

TEST(Pbkdf2HmacSha1Test, Rfc6070Vectors) {
    struct Case {
        std::string_view password;
        std::string_view salt;
        int iterations;
        std::string_view key;
    };
    // RFC 6070 section 2, all but the 16777216-iteration case.
    const Case cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        // 25 bytes: more than one SHA-1 block of output.
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        // NULs inside the password and the salt must not end them.
        {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToHex(Pbkdf2HmacSha1(c.password, Text(c.salt), c.iterations, c.key.size() / 2)), c.key)
            << "password of " << c.password.size() << " bytes, " << c.iterations << " iterations";
    }
}

// Against OpenSSL's own PBKDF2 at the lengths where the construction changes: passwords around
// the 64-byte block (longer ones are hashed first), salts filling one or two blocks with the
// counter, keys of one, two and more digest blocks, and one or many rounds.
TEST(Pbkdf2HmacSha1Test, AgreesWithTheLibrarysPbkdf2) {
    const size_t passwords[] = {0, 1, 10, 55, 63, 64, 65, 200};
    const size_t salts[] = {0, 1, 32, 51, 52, 55, 56, 64, 119, 120};
    const size_t keys[] = {1, 19, 20, 21, 32, 40, 61};
    const int rounds[] = {1, 2, 1000};
    Random random(2898);
    for (size_t p : passwords)
        for (size_t s : salts)
            for (size_t k : keys)
                for (int r : rounds) {
                    const Bytes pwBytes = RandomBytes(random, p);
                    const std::string password(pwBytes.begin(), pwBytes.end());
                    const Bytes salt = RandomBytes(random, s);
                    Bytes expected(k);
                    static const uint8_t kNothing = 0;
                    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.empty() ? reinterpret_cast<const char*>(&kNothing) : password.data(),
                                                static_cast<int>(p), salt.empty() ? &kNothing : salt.data(),
                                                static_cast<int>(s), r, EVP_sha1(), static_cast<int>(k), expected.data()),
                              1);
                    ASSERT_EQ(Pbkdf2HmacSha1(password, salt, r, k), expected)
                        << "password " << p << ", salt " << s << ", key " << k << ", rounds " << r;
                }
}

TEST(Pbkdf2HmacSha1Test, EdgesOfTheArguments) {
    EXPECT_THROW(Pbkdf2HmacSha1("password", Text("salt"), 0, 20), std::invalid_argument);
    EXPECT_THROW(Pbkdf2HmacSha1("password", Text("salt"), -1, 20), std::invalid_argument);
    EXPECT_TRUE(Pbkdf2HmacSha1("password", Text("salt"), 1, 0).empty());
    // Empty password and salt are legal inputs and must not hand OpenSSL a null pointer.
    const Bytes empty = Pbkdf2HmacSha1("", Bytes{}, 2, 32);
    EXPECT_EQ(empty.size(), 32u);
    EXPECT_NE(empty, Pbkdf2HmacSha1("", Text("salt"), 2, 32));
}

// ---- AES-CBC ----

constexpr std::string_view kSp80038aIv = "000102030405060708090a0b0c0d0e0f";
constexpr std::string_view kSp80038aPlaintext =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

TEST(AesCbcTest, Sp80038aVectorsAreTheFirstBlocksOfThePaddedCiphertext) {
    struct Case {
        std::string_view name;
        std::string_view key;
        std::string_view ciphertext;
    };
    // NIST SP 800-38A appendix F.2.1, F.2.3 and F.2.5 (CBC encryption, no padding).
    const Case cases[] = {
        {"CBC-AES128.Encrypt", "2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"CBC-AES192.Encrypt", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
         "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
         "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
        {"CBC-AES256.Encrypt", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    const Bytes iv = Hex(kSp80038aIv);
    const Bytes plaintext = Hex(kSp80038aPlaintext);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes key = Hex(c.key);
        const Bytes ciphertext = AesCbcEncrypt(key, iv, plaintext);
        // Whole blocks of text still get a whole block of padding.
        ASSERT_EQ(ciphertext.size(), plaintext.size() + 16);
        EXPECT_EQ(ToHex(Slice(ciphertext, 0, plaintext.size())), c.ciphertext);
        EXPECT_EQ(AesCbcDecrypt(key, iv, ciphertext), plaintext);
    }
}

TEST(AesCbcTest, RoundTripsEveryLengthAroundTheBlockSize) {
    Random random(6070);
    for (const size_t keySize : {16u, 24u, 32u}) {
        const Bytes key = RandomBytes(random, keySize);
        const Bytes iv = RandomBytes(random, 16);
        for (size_t length = 0; length <= 40; ++length) {
            SCOPED_TRACE(std::to_string(keySize) + "-byte key, " + std::to_string(length) + "-byte text");
            const Bytes plaintext = RandomBytes(random, length);
            const Bytes ciphertext = AesCbcEncrypt(key, iv, plaintext);
            EXPECT_EQ(ciphertext.size(), (length / 16 + 1) * 16);
            EXPECT_EQ(AesCbcDecrypt(key, iv, ciphertext), plaintext);
        }
    }
}

TEST(AesCbcTest, DecryptRejectsBadLengthsAndBadPadding) {
    Random random(38);
    const Bytes key = RandomBytes(random, 32);
    const Bytes iv = RandomBytes(random, 16);
    const Bytes good = AesCbcEncrypt(key, iv, RandomBytes(random, 20));  // two blocks
    EXPECT_FALSE(AesCbcDecrypt(key, iv, {}));
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Slice(good, 0, 15)));
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Slice(good, 0, 17)));
    EXPECT_FALSE(AesCbcDecrypt(key, iv, Slice(good, 0, 31)));

    // A one-block ciphertext that decrypts to a chosen last block: the first block of a CBC
    // encryption under the same IV.
    struct Case {
        std::string_view lastBlock;
        std::optional<size_t> kept;
    };
    const Case cases[] = {
        {"00112233445566778899aabbccddee00", std::nullopt},  // pad length 0
        {"00112233445566778899aabbccddee11", std::nullopt},  // longer than a block
        {"00112233445566778899aabbcc020303", std::nullopt},  // says 3, the third byte disagrees
        {"1010101010101010101010101010100f", std::nullopt},
        {"00112233445566778899aabbccddee01", 15},
        {"00112233445566778899aabbcc030303", 13},
        {"10101010101010101010101010101010", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastBlock);
        const Bytes forged = Slice(AesCbcEncrypt(key, iv, Hex(c.lastBlock)), 0, 16);
        const auto plain = AesCbcDecrypt(key, iv, forged);
        ASSERT_EQ(plain.has_value(), c.kept.has_value());
        if (plain) {
            EXPECT_EQ(*plain, Slice(Hex(c.lastBlock), 0, *c.kept));
        }
    }
}

TEST(AesCbcTest, RejectsKeysAndIvsOfTheWrongSize) {
    const Bytes iv(16, 0);
    for (const size_t keySize : {0u, 15u, 17u, 31u, 33u, 64u}) {
        const Bytes key(keySize, 1);
        EXPECT_THROW(AesCbcEncrypt(key, iv, Text("x")), std::invalid_argument) << keySize;
        EXPECT_THROW(AesCbcDecrypt(key, iv, Bytes(16, 0)), std::invalid_argument) << keySize;
    }
    for (const size_t ivSize : {0u, 15u, 32u}) {
        const Bytes key(32, 1);
        EXPECT_THROW(AesCbcEncrypt(key, Bytes(ivSize, 0), Text("x")), std::invalid_argument) << ivSize;
        EXPECT_THROW(AesCbcDecrypt(key, Bytes(ivSize, 0), Bytes(16, 0)), std::invalid_argument) << ivSize;
    }
}

// ---- Base64 ----

TEST(Base64Test, Rfc4648Vectors) {
    // RFC 4648 section 10.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64Encode(Text(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), Text(plain)) << encoded;
    }
}

TEST(Base64Test, UsesTheStandardAlphabet) {
    // 0xfb 0xff 0xbf encode to the last two letters, which the URL-safe alphabet swaps.
    EXPECT_EQ(Base64Encode(Hex("fbffbf")), "+/+/");
    EXPECT_EQ(Base64Decode("+/+/"), Hex("fbffbf"));
    EXPECT_EQ(Base64Encode(Hex("00108310518720928b30d38f41149351559761969b71d79f8218a39259a7a29aabb2dbafc31cb3d35db7e39ebbf3dfbf")),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
}

TEST(Base64Test, RejectsWhatIsNotBase64) {
    const std::string_view cases[] = {
        // Lengths that are not a multiple of four.
        "Z", "Zg", "Zg=", "Zm9vY", "Zm9vYg=",
        // Characters outside the alphabet (URL-safe letters, white space, NUL, high bytes).
        "Zm9-", "Zm9_", "Zm9 YmFy", "Zm9\nYmFy", " Zm9", "Zm9\t", "Zm9v\r\nAA", "Zm9\0"sv, "Zm9\xff", "Zm9.",
        // "=" anywhere but the last one or two places.
        "=Zm9", "Z=m9", "Zg=a", "Z===", "====", "Zg==Zg==", "Zm8=Zm9v", "Zm9v====",
    };
    for (const auto text : cases) {
        EXPECT_FALSE(Base64Decode(text)) << '"' << std::string(text) << '"';
    }
}

TEST(Base64Test, RoundTripsEveryByteAndLongInputs) {
    Bytes everyByte(256);
    for (size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(Base64Decode(Base64Encode(everyByte)), everyByte);

    // The long ones cross the sizes in which the text goes through OpenSSL.
    Random random(4648);
    for (const size_t length : {1u, 2u, 3u, 4u, 196'607u, 196'608u, 196'609u, 393'218u, 600'001u}) {
        SCOPED_TRACE(length);
        const Bytes bytes = RandomBytes(random, length);
        const std::string text = Base64Encode(bytes);
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(Base64Decode(text), bytes);
        // Base64 of a split at a multiple of three bytes is the two encodings joined, wherever
        // the implementation cuts its own pieces.
        if (length > 3) {
            EXPECT_EQ(text, Base64Encode(Slice(bytes, 0, 3)) + Base64Encode(Slice(bytes, 3, length - 3)));
        }
    }
}

// ---- Hex ----

TEST(CryptoHexTest, BothWaysAndBadInput) {
    EXPECT_EQ(ToHex(Bytes{0x00, 0x0a, 0x7f, 0xff}), "000a7fff");
    EXPECT_EQ(ToHex({}), "");
    EXPECT_EQ(ToHex(Bytes{0x00, 0x0a, 0x7f, 0xff}, HexCase::Upper), "000A7FFF");
    EXPECT_EQ(FromHex("000A7fFf"), (Bytes{0x00, 0x0a, 0x7f, 0xff}));
    EXPECT_EQ(FromHex(""), Bytes{});
    for (const auto bad : {"0"sv, "abc"sv, "0g"sv, "g0"sv, " 0a"sv, "0x0a"sv, "0\0"sv, "-1"sv}) {
        EXPECT_FALSE(FromHex(bad)) << '"' << std::string(bad) << '"';
    }
}

// ---- Secure random ----

TEST(CryptoSecureRandomTest, GivesTheCountAskedAndFreshBytes) {
    EXPECT_TRUE(SecureRandomBytes(0).empty());
    EXPECT_EQ(SecureRandomBytes(1).size(), 1u);
    EXPECT_EQ(SecureRandomBytes(33).size(), 33u);
    // Two equal 32-byte draws from a working source have a chance of 2^-256.
    EXPECT_NE(SecureRandomBytes(32), SecureRandomBytes(32));
}

}  // namespace
}  // namespace gatehold::platform::crypto
