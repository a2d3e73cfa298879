#pragma once
#include <cstdint>

#include "framework/values/SafeValue.h"

namespace gatehold {

// A 32-bit integer kept only as ciphertext (safe stats, battle-pass experience).
class SafeInt : public SafeValue {
public:
    SafeInt() = default;
    explicit SafeInt(int32_t value) { SetValue(value); }

    // Throws SafeValueError when the bytes do not decrypt; they are left as they were.
    int32_t Value() const;
    void SetValue(int32_t value);
};

}  // namespace gatehold
