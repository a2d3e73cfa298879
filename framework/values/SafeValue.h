#pragma once
// A number held only as its ciphertext (SafeInt, SafeDouble), so that neither the object nor a
// save file ever holds the plain number. The ciphertext is the saved member; the key and IV come
// from SecuritySettings, so saved values read back only under the same settings.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/values/SafeValueError.h"

namespace gatehold {

class DataProtector;

class SafeValue {
public:
    // The ciphertext of the current value. A value never set holds 8 zero bytes, which no
    // ciphertext can be (those are whole 16-byte blocks), so it is told apart and reads as 0.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(8, 0);

    // Makes this value's protector on first use; every read and write calls it first.
    // Throws SafeValueError when there are no security settings.
    void InitAes() const;

    template <class V>
    void Visit(V& v) {
        v("bytes", bytes);
    }

protected:
    SafeValue();
    ~SafeValue();
    // A copy gets the bytes and makes its own protector when first used.
    SafeValue(const SafeValue& other);
    SafeValue& operator=(const SafeValue& other);
    SafeValue(SafeValue&& other) noexcept;
    SafeValue& operator=(SafeValue&& other) noexcept;

    const DataProtector& Protector() const;
    // Empty (a save file's null) or the 8 zero bytes of a fresh value: nothing was ever set.
    bool HoldsNoValue() const;

private:
    // Not part of the value: made lazily, also for values the save reader filled.
    mutable std::unique_ptr<DataProtector> dataProtector;
};

}  // namespace gatehold
