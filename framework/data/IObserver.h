#pragma once
#include <string>
#include <vector>

#include "framework/data/IObservable.h"

namespace gatehold {

using Scopes = std::vector<std::string>;

class IObserver {
public:
    virtual ~IObserver() = default;
    // `scopes` as the notifier passed them.
    virtual void OnNotify(IObservable* data, const Scopes& scopes) = 0;
};

}  // namespace gatehold
