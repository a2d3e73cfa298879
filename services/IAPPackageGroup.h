#pragma once
// A group of store packages (currency packs, value packs, memberships): what a package list or
// an offer dialog is set up to show.
#include <string>
#include <utility>

#include "framework/definitions/BaseData.h"

namespace gatehold {

class IAPPackageGroup : public BaseData {
public:
    IAPPackageGroup() = default;
    explicit IAPPackageGroup(std::string groupName) : BaseData(std::move(groupName)) {}

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
    }
};

}  // namespace gatehold
