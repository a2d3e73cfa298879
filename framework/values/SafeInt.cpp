/*
 * Encrypts an int32 on write and decrypts it on read; if no protector can be made, even an unset
 * value throws.
 */
#include "framework/values/SafeInt.h"

#include "framework/data/DataProtector.h"

namespace gatehold {

int32_t SafeInt::Value() const {
    const DataProtector& protector = Protector();
    if (HoldsNoValue()) return 0;
    return protector.DecryptToInt(bytes);
}

void SafeInt::SetValue(int32_t value) { bytes = Protector().Encrypt(value); }

}  // namespace gatehold
