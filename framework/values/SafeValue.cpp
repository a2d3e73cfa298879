/*
 * Holds a number's ciphertext and builds the protector for it on first need. The derived types
 * read and write through Protector, which runs InitAes first.
 */
#include "framework/values/SafeValue.h"

#include <algorithm>
#include <utility>

#include "framework/data/DataProtector.h"
#include "framework/data/SecuritySettings.h"

namespace gatehold {

// Defined here, where DataProtector is a complete type, because the unique_ptr member needs that
// to delete it.
SafeValue::SafeValue() = default;
SafeValue::~SafeValue() = default;

SafeValue::SafeValue(const SafeValue& other) : bytes(other.bytes) {}

// The target keeps a protector it already has, since only the bytes are the value.
SafeValue& SafeValue::operator=(const SafeValue& other) {
    bytes = other.bytes;
    return *this;
}

SafeValue::SafeValue(SafeValue&& other) noexcept = default;
SafeValue& SafeValue::operator=(SafeValue&& other) noexcept = default;

void SafeValue::InitAes() const {
    if (dataProtector) return;
    const SecuritySettings* settings = SecuritySettings::Get();
    if (!settings) throw SafeValueError("security settings are not available");
    dataProtector = std::make_unique<DataProtector>(settings->safeValueKey, settings->safeValueIv);
}

const DataProtector& SafeValue::Protector() const {
    InitAes();
    return *dataProtector;
}

bool SafeValue::HoldsNoValue() const {
    return bytes.empty() || (bytes.size() == 8 && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace gatehold
