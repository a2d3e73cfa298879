/*
 * A table-driven block cipher on a state of eight four-byte columns, with CBC chaining and PKCS#7
 * padding on top. The multiplication tables and both S-boxes are computed at compile time from the
 * field arithmetic. The constructor expands the key into fifteen round keys of eight words, which
 * EncryptBlock uses from first to last and DecryptBlock from last to first. CbcEncrypt and
 * CbcDecrypt build a cipher for the one call, so its round keys are wiped when the call returns.
 */
#include "platform/Rijndael256.h"

#include <openssl/crypto.h>

#include <cstring>
#include <stdexcept>

namespace gatehold::platform::crypto {
namespace {

constexpr size_t kNb = 8;  // columns of the state
constexpr size_t kNk = 8;  // words of the key
using State = std::array<uint8_t, Rijndael256::kBlockSize>;  // byte 4 * column + row
using Table = std::array<uint8_t, 256>;

// Multiplication in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t Xtime(uint8_t b) { return static_cast<uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00)); }

// Shift-and-add: a is doubled for each bit of b and added, by XOR, where the bit is set. Mul(0x80,
// 3) is 0x80 ^ Xtime(0x80) = 0x80 ^ 0x1b = 0x9b.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    for (; b != 0; b >>= 1, a = Xtime(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

constexpr uint8_t Rotl8(uint8_t b, int k) { return static_cast<uint8_t>((b << k) | (b >> (8 - k))); }

// The S-box is derived from its definition (inverse in the field, then the affine map) rather
// than typed in, so there is no 256-entry table to get wrong.
constexpr Table MakeSbox() {
    Table box{};
    for (int x = 0; x < 256; ++x) {
        // x^254 is x's inverse (and maps 0 to 0, as the definition asks).
        uint8_t inverse = 1;
        uint8_t base = static_cast<uint8_t>(x);
        // Square-and-multiply: 254 is 11111110 in binary, so the x^1 step is skipped and x^2, x^4,
        // up to x^128 are multiplied together, which gives x^254.
        for (int e = 254; e != 0; e >>= 1, base = Mul(base, base)) {
            if (e & 1) inverse = Mul(inverse, base);
        }
        box[x] = static_cast<uint8_t>(inverse ^ Rotl8(inverse, 1) ^ Rotl8(inverse, 2) ^ Rotl8(inverse, 3) ^
                                      Rotl8(inverse, 4) ^ 0x63);
    }
    return box;
}

// Works only because the S-box is a permutation: each slot of the result is then filled exactly
// once.
constexpr Table Invert(const Table& box) {
    Table inverse{};
    for (int x = 0; x < 256; ++x) inverse[box[x]] = static_cast<uint8_t>(x);
    return inverse;
}

constexpr Table MulTable(uint8_t factor) {
    Table table{};
    for (int x = 0; x < 256; ++x) table[x] = Mul(static_cast<uint8_t>(x), factor);
    return table;
}

constexpr Table kSbox = MakeSbox();
constexpr Table kInvSbox = Invert(kSbox);
constexpr Table kMul2 = MulTable(2), kMul3 = MulTable(3);
constexpr Table kMul9 = MulTable(9), kMul11 = MulTable(11), kMul13 = MulTable(13), kMul14 = MulTable(14);
// Spot checks at compile time, so a slip in the field arithmetic above stops the build instead of
// producing wrong ciphertext.
static_assert(kSbox[0x00] == 0x63 && kSbox[0x53] == 0xed && kInvSbox[0x63] == 0x00);

// Row r moves left by kShift[r] columns; these are the offsets for an eight-column state, not
// the 0, 1, 2, 3 of AES.
constexpr size_t kShift[4] = {0, 1, 3, 4};

uint32_t SubWord(uint32_t w) {
    return static_cast<uint32_t>(kSbox[w >> 24]) << 24 | static_cast<uint32_t>(kSbox[(w >> 16) & 0xff]) << 16 |
           static_cast<uint32_t>(kSbox[(w >> 8) & 0xff]) << 8 | kSbox[w & 0xff];
}

// The top byte comes round to the bottom: 0x01020304 becomes 0x02030401.
uint32_t RotWord(uint32_t w) { return (w << 8) | (w >> 24); }

// Row 0 takes the top byte of each word, matching the big-endian way the constructor packs the
// key. XOR undoes itself, so both directions use this same step.
void AddRoundKey(State& s, const uint32_t* words) {
    for (size_t c = 0; c < kNb; ++c) {
        for (size_t r = 0; r < 4; ++r) s[4 * c + r] ^= static_cast<uint8_t>(words[c] >> (24 - 8 * r));
    }
}

void Substitute(State& s, const Table& box) {
    for (auto& b : s) b = box[b];
}

void ShiftRows(State& s, bool inverse) {
    // Sources are read from a copy, since columns written earlier in the loop are read again
    // later. For row 2 (shift 3), encrypting moves column 3 to column 0, and the inverse takes
    // column 3 from (3 + 8 - 3) % 8 = 0.
    const State in = s;
    for (size_t r = 1; r < 4; ++r) {
        for (size_t c = 0; c < kNb; ++c) {
            const size_t from = inverse ? (c + kNb - kShift[r]) % kNb : (c + kShift[r]) % kNb;
            s[4 * c + r] = in[4 * from + r];
        }
    }
}

void MixColumns(State& s) {
    for (size_t c = 0; c < kNb; ++c) {
        uint8_t* col = &s[4 * c];
        // All four bytes are saved first because each output byte depends on every one of them.
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = kMul2[a0] ^ kMul3[a1] ^ a2 ^ a3;
        col[1] = a0 ^ kMul2[a1] ^ kMul3[a2] ^ a3;
        col[2] = a0 ^ a1 ^ kMul2[a2] ^ kMul3[a3];
        col[3] = kMul3[a0] ^ a1 ^ a2 ^ kMul2[a3];
    }
}

// Multiplies by the inverse of the MixColumns matrix. For the first entry of their product, 14*2 ^
// 11*1 ^ 13*1 ^ 9*3 is 0x1c ^ 0x0b ^ 0x0d ^ 0x1b = 1 in the field.
void InvMixColumns(State& s) {
    for (size_t c = 0; c < kNb; ++c) {
        uint8_t* col = &s[4 * c];
        const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = kMul14[a0] ^ kMul11[a1] ^ kMul13[a2] ^ kMul9[a3];
        col[1] = kMul9[a0] ^ kMul14[a1] ^ kMul11[a2] ^ kMul13[a3];
        col[2] = kMul13[a0] ^ kMul9[a1] ^ kMul14[a2] ^ kMul11[a3];
        col[3] = kMul11[a0] ^ kMul13[a1] ^ kMul9[a2] ^ kMul14[a3];
    }
}

void RequireSize(const Bytes& bytes, size_t size, const char* what) {
    if (bytes.size() != size) {
        throw std::invalid_argument(std::string("Rijndael-256 needs a ") + std::to_string(size) + "-byte " + what +
                                    ", not " + std::to_string(bytes.size()) + " bytes");
    }
}

}  // namespace

Rijndael256::Rijndael256(const Bytes& key32) {
    RequireSize(key32, kKeySize, "key");
    // The first eight words are the key itself, big-endian; the rest are derived from them.
    for (size_t i = 0; i < kNk; ++i) {
        roundKeys_[i] = static_cast<uint32_t>(key32[4 * i]) << 24 | static_cast<uint32_t>(key32[4 * i + 1]) << 16 |
                        static_cast<uint32_t>(key32[4 * i + 2]) << 8 | key32[4 * i + 3];
    }
    uint8_t rcon = 0x01;
    for (size_t i = kNk; i < roundKeys_.size(); ++i) {
        uint32_t temp = roundKeys_[i - 1];
        if (i % kNk == 0) {
            temp = SubWord(RotWord(temp)) ^ (static_cast<uint32_t>(rcon) << 24);
            // Doubling happens in the field, so after 0x80 the constant for word 72 is 0x1b rather
            // than an overflowed zero.
            rcon = Xtime(rcon);
        } else if (i % kNk == 4) {
            // The extra substitution that keys longer than six words get.
            temp = SubWord(temp);
        }
        roundKeys_[i] = roundKeys_[i - kNk] ^ temp;
    }
}

Rijndael256::~Rijndael256() { OPENSSL_cleanse(roundKeys_.data(), sizeof(roundKeys_)); }

void Rijndael256::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    State s;
    std::memcpy(s.data(), in, kBlockSize);
    AddRoundKey(s, &roundKeys_[0]);
    for (int round = 1; round < kRounds; ++round) {
        Substitute(s, kSbox);
        ShiftRows(s, false);
        MixColumns(s);
        AddRoundKey(s, &roundKeys_[kNb * round]);
    }
    // The last round has no MixColumns, so it stands outside the loop.
    Substitute(s, kSbox);
    ShiftRows(s, false);
    AddRoundKey(s, &roundKeys_[kNb * kRounds]);
    std::memcpy(out, s.data(), kBlockSize);
    OPENSSL_cleanse(s.data(), s.size());
}

void Rijndael256::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    State s;
    std::memcpy(s.data(), in, kBlockSize);
    AddRoundKey(s, &roundKeys_[kNb * kRounds]);
    for (int round = kRounds - 1; round >= 1; --round) {
        ShiftRows(s, true);
        Substitute(s, kInvSbox);
        // The round key comes off before InvMixColumns, the exact reverse of encryption. Swapping
        // the two would need round keys that had themselves been through InvMixColumns.
        AddRoundKey(s, &roundKeys_[kNb * round]);
        InvMixColumns(s);
    }
    ShiftRows(s, true);
    Substitute(s, kInvSbox);
    AddRoundKey(s, &roundKeys_[0]);
    std::memcpy(out, s.data(), kBlockSize);
    OPENSSL_cleanse(s.data(), s.size());
}

Bytes Rijndael256::CbcEncrypt(const Bytes& key32, const Bytes& iv32, const Bytes& plaintext) {
    RequireSize(iv32, kBlockSize, "IV");
    const Rijndael256 cipher(key32);
    // PKCS#7 always adds padding, a whole block of it when the text already fills its blocks,
    // so that the last byte can always be read as the pad length.
    const size_t pad = kBlockSize - plaintext.size() % kBlockSize;
    Bytes out;
    out.reserve(plaintext.size() + pad);
    out.assign(plaintext.begin(), plaintext.end());
    out.insert(out.end(), pad, static_cast<uint8_t>(pad));
    const uint8_t* chain = iv32.data();
    for (size_t offset = 0; offset < out.size(); offset += kBlockSize) {
        uint8_t* block = &out[offset];
        for (size_t i = 0; i < kBlockSize; ++i) block[i] ^= chain[i];
        cipher.EncryptBlock(block, block);
        // Points into out, so out must not be resized inside this loop.
        chain = block;
    }
    return out;
}

std::optional<Bytes> Rijndael256::CbcDecrypt(const Bytes& key32, const Bytes& iv32, const Bytes& ciphertext) {
    RequireSize(iv32, kBlockSize, "IV");
    const Rijndael256 cipher(key32);
    // Checked after the key and IV, so a wrong size there throws even when the ciphertext is
    // unusable too.
    if (ciphertext.empty() || ciphertext.size() % kBlockSize != 0) return std::nullopt;
    Bytes out(ciphertext.size());
    const uint8_t* chain = iv32.data();
    for (size_t offset = 0; offset < ciphertext.size(); offset += kBlockSize) {
        cipher.DecryptBlock(&ciphertext[offset], &out[offset]);
        for (size_t i = 0; i < kBlockSize; ++i) out[offset + i] ^= chain[i];
        // The chain is the ciphertext block, not the decrypted one; keeping the output in a
        // separate buffer leaves it intact for the next round.
        chain = &ciphertext[offset];
    }
    // Every byte of the last block is looked at whatever the pad length, so how long the check
    // takes says little about where the padding went wrong.
    const size_t pad = out.back();
    bool bad = pad == 0 || pad > kBlockSize;
    // The single & and |= avoid short-circuiting. With a pad of 24, the last 24 bytes must equal
    // 24 and the other 8 are compared but not counted. The length check above ensures that 32
    // bytes exist.
    for (size_t i = 1; i <= kBlockSize; ++i) bad |= (i <= pad) & (out[out.size() - i] != pad);
    if (bad) {
        OPENSSL_cleanse(out.data(), out.size());
        return std::nullopt;
    }
    // A lone block that is all padding leaves an empty result, which is distinct from the nullopt
    // of a failure.
    out.resize(out.size() - pad);
    return out;
}

}  // namespace gatehold::platform::crypto
