#pragma once
// A lookup that the caller relied on found nothing: a programming or content fault, raised
// before anything has changed.
#include <stdexcept>

namespace gatehold {

class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace gatehold
