/*
 * Decrypts a double on read, getting the protector first so that missing settings throw even for
 * an unset value.
 */
#include "framework/values/SafeDouble.h"

#include "framework/data/DataProtector.h"

namespace gatehold {

double SafeDouble::Value() const {
    const DataProtector& protector = Protector();
    if (HoldsNoValue()) return 0.0;
    return protector.DecryptToDouble(bytes);
}

void SafeDouble::SetValue(double value) { bytes = Protector().Encrypt(value); }

}  // namespace gatehold
