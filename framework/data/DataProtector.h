#pragma once
// Encrypts a number's little-endian bytes with AES-256-CBC and PKCS#7 under one fixed key and
// IV. Every encryption starts from the IV, so equal numbers give equal 16-byte ciphertexts: the
// point is to keep the plain number out of memory dumps and save files, not secrecy between
// values.
#include <cstdint>

#include "framework/values/SafeValueError.h"
#include "platform/Crypto.h"

namespace gatehold {

class DataProtector {
public:
    // A 32-byte key and a 16-byte IV; other sizes throw std::invalid_argument.
    DataProtector(const platform::crypto::Bytes& key, const platform::crypto::Bytes& iv);
    ~DataProtector();
    DataProtector(const DataProtector&) = delete;
    DataProtector& operator=(const DataProtector&) = delete;

    platform::crypto::Bytes Encrypt(int32_t value) const;
    platform::crypto::Bytes Encrypt(double value) const;
    // Throw SafeValueError when the bytes do not decrypt or hold fewer bytes than the number.
    int32_t DecryptToInt(const platform::crypto::Bytes& bytes) const;
    double DecryptToDouble(const platform::crypto::Bytes& bytes) const;

private:
    platform::crypto::Bytes Decrypt(const platform::crypto::Bytes& bytes, size_t needed) const;

    platform::crypto::Bytes key_;
    platform::crypto::Bytes iv_;
};

}  // namespace gatehold
