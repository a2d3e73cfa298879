#pragma once
// Byte strings for the crypto tests.
#include <cstddef>

#include "platform/Crypto.h"
#include "platform/Random.h"

namespace gatehold::test {

using platform::crypto::Bytes;

// Seeded, so that every run draws the same test data.
inline Bytes RandomBytes(platform::Random& random, size_t count) {
    Bytes bytes(count);
    for (auto& b : bytes) b = static_cast<uint8_t>(random.NextUInt32());
    return bytes;
}

inline Bytes Slice(const Bytes& bytes, size_t from, size_t count) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

}  // namespace gatehold::test
