#pragma once
#include "framework/values/SafeValue.h"

namespace gatehold {

// A double kept only as ciphertext (currency balances).
class SafeDouble : public SafeValue {
public:
    SafeDouble() = default;
    explicit SafeDouble(double value) { SetValue(value); }

    // Throws SafeValueError when the bytes do not decrypt; they are left as they were.
    double Value() const;
    void SetValue(double value);
};

}  // namespace gatehold
