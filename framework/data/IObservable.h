#pragma once

namespace gatehold {

// Marks an object that notifies observers (the user-data blocks, the battle hub, the reward
// animation queue).
class IObservable {
public:
    virtual ~IObservable() = default;
};

}  // namespace gatehold
