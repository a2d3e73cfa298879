// The costs that a save file's load and store pay: deriving the key, then the cipher over the
// file's bytes.
#include "platform/Crypto.h"
#include "platform/Random.h"
#include "platform/Rijndael256.h"

#include <benchmark/benchmark.h>

namespace {

using gatehold::platform::Random;
using gatehold::platform::crypto::Bytes;

Bytes RandomBytes(Random& random, size_t count) {
    Bytes bytes(count);
    // Keeps the low byte of each 32-bit draw, so 4096 bytes take 4096 draws; callers do this
    // before their timed loop.
    for (auto& b : bytes) b = static_cast<uint8_t>(random.NextUInt32());
    return bytes;
}

void BM_Pbkdf2HmacSha1_1000(benchmark::State& state) {
    // The fixed seed gives the same salt at every run, so two runs time the same work.
    Random random(1);
    const Bytes salt = RandomBytes(random, 32);
    for (auto _ : state) {
        // SHA-1 yields 20 bytes, so a 32-byte key takes two PBKDF2 blocks: 2 × 1000 rounds of
        // HMAC, not 1000.
        benchmark::DoNotOptimize(gatehold::platform::crypto::Pbkdf2HmacSha1("abcdefghij", salt, 1000, 32));
    }
}
BENCHMARK(BM_Pbkdf2HmacSha1_1000);

void BM_Rijndael256Cbc_4KiB(benchmark::State& state) {
    using gatehold::platform::crypto::Rijndael256;
    Random random(2);
    const Bytes key = RandomBytes(random, 32);
    // The IV is as long as the cipher's block, 32 bytes here, so the plaintext makes 128 blocks.
    const Bytes iv = RandomBytes(random, 32);
    const Bytes plaintext = RandomBytes(random, 4096);
    for (auto _ : state) benchmark::DoNotOptimize(Rijndael256::CbcEncrypt(key, iv, plaintext));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_Rijndael256Cbc_4KiB);

// For scale: the same work through OpenSSL's AES.
void BM_Aes256Cbc_4KiB(benchmark::State& state) {
    Random random(3);
    const Bytes key = RandomBytes(random, 32);
    // AES keeps a 16-byte block even with a 32-byte key, hence the shorter IV and 256 blocks for
    // the same plaintext.
    const Bytes iv = RandomBytes(random, 16);
    const Bytes plaintext = RandomBytes(random, 4096);
    for (auto _ : state) {
        benchmark::DoNotOptimize(gatehold::platform::crypto::AesCbcEncrypt(key, iv, plaintext));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_Aes256Cbc_4KiB);

}  // namespace

BENCHMARK_MAIN();
