#pragma once
// Turns its object at a steady rate about its local axes. The rate is `axis` (degrees per
// second) moved once, when the component is created, by a random share of `axisPadding` on each
// axis, so that many copies of one prop do not turn in step.
#include "platform/Math.h"
#include "platform/engine/Component.h"

namespace gatehold {

class Spinner : public platform::Component {
    GATEHOLD_TYPE(Spinner)
public:
    platform::Vector3 axis;
    platform::Vector3 axisPadding;

    template <class V>
    void Visit(V& v) {
        v("axis", axis);
        v("axisPadding", axisPadding);
    }

    // The rate drawn for this object, degrees per second.
    const platform::Vector3& Rate() const { return _axis; }

protected:
    void OnCreated() override;
    void Update() override;

private:
    platform::Vector3 _axis;
};

}  // namespace gatehold
