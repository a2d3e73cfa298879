#pragma once
#include <stdexcept>

namespace gatehold {

// A safe value that cannot be read or written. The message never holds the key, the IV or a
// decrypted number: it may reach a log.
class SafeValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gatehold
