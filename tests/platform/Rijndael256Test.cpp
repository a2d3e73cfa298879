/*
 * Tests a Rijndael cipher with 32-byte blocks and keys, both as a bare block cipher and in CBC
 * mode with PKCS#7 padding. AES fixes the block at 16 bytes, so the reference here is libmcrypt's
 * rijndael-256, wrapped in a small class, next to a known example vector. Since libmcrypt adds no
 * padding, the comparison pads its input first. The padding checks forge single ciphertext blocks
 * that decrypt to chosen bytes.
 */
#include "platform/Rijndael256.h"
#include "tests/platform/ByteHelpers.h"

#include "platform/Random.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace gatehold::platform::crypto {
namespace {

// Throws on malformed hex, so that a typo in a test constant is not mistaken for a failure of the
// cipher.
Bytes Hex(std::string_view hex) {
    const auto bytes = FromHex(hex);
    if (!bytes) throw std::invalid_argument("bad hex in a test: " + std::string(hex));
    return *bytes;
}

using test::RandomBytes;
using test::Slice;

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An independent Rijndael-256 in CBC mode, without padding.
class LibmcryptCbc {
public:
    // Key and IV are taken by value because libmcrypt wants pointers to writable memory.
    LibmcryptCbc(Bytes key, Bytes iv) {
        td_ = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
        if (td_ == MCRYPT_FAILED) throw std::runtime_error("libmcrypt has no rijndael-256 in CBC mode");
        if (mcrypt_enc_get_block_size(td_) != 32 || mcrypt_generic_init(td_, key.data(), static_cast<int>(key.size()),
                                                                          iv.data()) < 0) {
            // A constructor that throws never gets its destructor run, so the module has to be
            // closed by hand here.
            mcrypt_module_close(td_);
            throw std::runtime_error("libmcrypt refused the key or IV");
        }
    }
    ~LibmcryptCbc() {
        // The cipher state is released first, while the module it belongs to is still open.
        mcrypt_generic_deinit(td_);
        mcrypt_module_close(td_);
    }
    // A copy would share the handle, and both destructors would close it.
    LibmcryptCbc(const LibmcryptCbc&) = delete;
    LibmcryptCbc& operator=(const LibmcryptCbc&) = delete;

    // Encrypts in place in its own copy of the data. The length must be a multiple of 32, which
    // Pkcs7 sees to.
    Bytes Encrypt(Bytes data) {
        if (!data.empty() && mcrypt_generic(td_, data.data(), static_cast<int>(data.size())) != 0) {
            throw std::runtime_error("libmcrypt failed to encrypt");
        }
        return data;
    }

private:
    MCRYPT td_;
};

Bytes Pkcs7(Bytes data) {
    // Ranges from 1 to 32, never 0: 40 bytes get 24 more, and 64 bytes get a whole block of 32.
    // Padding that is always present can be removed without ambiguity.
    const size_t pad = 32 - data.size() % 32;
    data.insert(data.end(), pad, static_cast<uint8_t>(pad));
    return data;
}

TEST(Rijndael256Test, PublishedVector) {
    // The Rijndael example vector for a 256-bit block and a 256-bit key, which extends FIPS-197
    // appendix B's key and plaintext (2b7e1516..., 3243f6a8...) to 32 bytes each.
    const Bytes key = Hex("2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe");
    const Bytes plaintext = Hex("3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8");
    const std::string_view expected = "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a";

    const Rijndael256 cipher(key);
    Bytes block(32);
    cipher.EncryptBlock(plaintext.data(), block.data());
    EXPECT_EQ(ToHex(block), expected);
    cipher.DecryptBlock(block.data(), block.data());  // in place
    EXPECT_EQ(block, plaintext);

    // Under a zero IV the first CBC block is the bare block cipher.
    EXPECT_EQ(ToHex(Slice(Rijndael256::CbcEncrypt(key, Bytes(32, 0), plaintext), 0, 32)), expected);
}

TEST(Rijndael256Test, MatchesLibmcryptBlockForBlock) {
    Random random(256);
    for (int i = 0; i < 64; ++i) {
        const Bytes key = RandomBytes(random, 32);
        const Bytes iv = RandomBytes(random, 32);
        const Bytes plaintext = RandomBytes(random, static_cast<size_t>(random.Range(0, 200)));
        SCOPED_TRACE("case " + std::to_string(i) + ", " + std::to_string(plaintext.size()) + " bytes");

        const Bytes ours = Rijndael256::CbcEncrypt(key, iv, plaintext);
        const Bytes theirs = LibmcryptCbc(key, iv).Encrypt(Pkcs7(plaintext));
        // Fatal on a mismatch, because the loop slices both ciphertexts by the same offsets.
        ASSERT_EQ(ours.size(), theirs.size());
        // CBC carries a difference into the blocks after it, so the first block reported is the
        // one to look at.
        for (size_t offset = 0; offset < ours.size(); offset += 32) {
            EXPECT_EQ(ToHex(Slice(ours, offset, 32)), ToHex(Slice(theirs, offset, 32))) << "block " << offset / 32;
        }
        // Decrypting libmcrypt's output tests decryption on its own, without relying on our
        // encryption being right.
        EXPECT_EQ(Rijndael256::CbcDecrypt(key, iv, theirs), plaintext);
    }
}

TEST(Rijndael256Test, CbcRoundTripsEveryLengthAroundTheBlockSize) {
    Random random(32);
    const Bytes key = RandomBytes(random, 32);
    const Bytes iv = RandomBytes(random, 32);
    for (size_t length = 0; length <= 70; ++length) {
        SCOPED_TRACE(std::to_string(length) + "-byte text");
        const Bytes plaintext = RandomBytes(random, length);
        const Bytes ciphertext = Rijndael256::CbcEncrypt(key, iv, plaintext);
        // The length always grows: 31 bytes give 32, 32 give 64 and 70 give 96.
        EXPECT_EQ(ciphertext.size(), (length / 32 + 1) * 32);
        EXPECT_EQ(Rijndael256::CbcDecrypt(key, iv, ciphertext), plaintext);
    }
}

TEST(Rijndael256Test, CbcDecryptRejectsBadLengthsAndBadPadding) {
    Random random(14);
    const Bytes key = RandomBytes(random, 32);
    const Bytes iv = RandomBytes(random, 32);
    const Bytes good = Rijndael256::CbcEncrypt(key, iv, RandomBytes(random, 40));  // two blocks
    // An empty ciphertext is refused as well, since even an empty text encrypts to one block of
    // padding.
    for (const size_t length : {0u, 1u, 31u, 33u, 63u}) {
        EXPECT_FALSE(Rijndael256::CbcDecrypt(key, iv, Slice(good, 0, length))) << length;
    }

    // A block that decrypts to a chosen last block after `chain`: the first block of a CBC
    // encryption under that chaining value.
    const auto forge = [&](const Bytes& chain, const Bytes& lastBlock) {
        // `lastBlock` is a full block, so CbcEncrypt adds a second one of pure padding, which the
        // slice drops.
        return Slice(Rijndael256::CbcEncrypt(key, chain, lastBlock), 0, 32);
    };
    // As hex this is 60 characters. The rows that use substr(0, 58) keep 29 bytes and so leave
    // room for three bytes of padding.
    const std::string_view body = "00112233445566778899aabbccddeeff00112233445566778899aabbccdd";  // 30 bytes
    const std::string_view fullPad = "2020202020202020202020202020202020202020202020202020202020202020";
    struct Case {
        std::string lastBlock;
        // How many bytes of text remain once the padding is removed, or nullopt where decryption
        // must refuse the block. A full block of padding keeps 0 bytes, which is a valid empty
        // text.
        std::optional<size_t> kept;
    };
    const Case cases[] = {
        {std::string(body) + "ee00", std::nullopt},  // pad length 0
        {std::string(body) + "ee21", std::nullopt},  // longer than a block
        {std::string(body) + "eeff", std::nullopt},
        {std::string(body.substr(0, 58)) + "020303", std::nullopt},  // says 3, the third byte disagrees
        {"1f" + std::string(fullPad.substr(2)), std::nullopt},  // says 32, the first byte disagrees
        {std::string(body) + "ee01", 31},
        {std::string(body.substr(0, 58)) + "030303", 29},
        {std::string(fullPad), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastBlock);
        const Bytes lastBlock = Hex(c.lastBlock);
        // The forged block is the whole ciphertext, so the value chained into it is the IV.
        const auto plain = Rijndael256::CbcDecrypt(key, iv, forge(iv, lastBlock));
        // Being fatal, this also guarantees that `c.kept` holds a value wherever `plain` does.
        ASSERT_EQ(plain.has_value(), c.kept.has_value());
        if (plain) {
            EXPECT_EQ(*plain, Slice(lastBlock, 0, *c.kept));
        }
    }

    // Padding is read from the last block only: a first block full of 0x00 is kept as text.
    const Bytes first = Slice(Rijndael256::CbcEncrypt(key, iv, Bytes(32, 0)), 0, 32);
    // The second block is forged under `first`, the ciphertext block before it, since that is what
    // CBC chains into it.
    EXPECT_EQ(Rijndael256::CbcDecrypt(key, iv, Concat(first, forge(first, Hex(fullPad)))), Bytes(32, 0));
    EXPECT_FALSE(Rijndael256::CbcDecrypt(key, iv, Concat(first, forge(first, Bytes(32, 0)))));
}

TEST(Rijndael256Test, RejectsKeysAndIvsOfTheWrongSize) {
    const Bytes key(32, 7);
    const Bytes iv(32, 0);
    // 16 and 24 bytes are valid Rijndael key sizes, but this class takes 32 only.
    for (const size_t size : {0u, 16u, 24u, 31u, 33u}) {
        EXPECT_THROW(Rijndael256(Bytes(size, 7)), std::invalid_argument) << size;
        EXPECT_THROW(Rijndael256::CbcEncrypt(Bytes(size, 7), iv, {}), std::invalid_argument) << size;
        // The ciphertext is one whole block, so its length is no reason to refuse it. A wrong key
        // or IV size throws, unlike bad data, which gives an empty result.
        EXPECT_THROW(Rijndael256::CbcDecrypt(Bytes(size, 7), iv, Bytes(32, 0)), std::invalid_argument) << size;
        EXPECT_THROW(Rijndael256::CbcEncrypt(key, Bytes(size, 0), {}), std::invalid_argument) << size;
        EXPECT_THROW(Rijndael256::CbcDecrypt(key, Bytes(size, 0), Bytes(32, 0)), std::invalid_argument) << size;
    }
}

}  // namespace
}  // namespace gatehold::platform::crypto
