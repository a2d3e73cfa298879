#pragma once
// Base of the copyable settings records: Clone() gives an independent copy of the whole record.
#include <memory>

namespace gatehold {

class Cloneable {
public:
    virtual ~Cloneable() = default;
    virtual std::unique_ptr<Cloneable> Clone() const = 0;

protected:
    Cloneable() = default;
    Cloneable(const Cloneable&) = default;
    Cloneable(Cloneable&&) = default;
    Cloneable& operator=(const Cloneable&) = default;
    Cloneable& operator=(Cloneable&&) = default;
};

}  // namespace gatehold
