#pragma once
// The player's record of one package group; it carries nothing beyond the group's id, and the
// load makes one for every group of the asset.
#include "framework/data/GroupObject.h"
#include "services/IAPPackageGroup.h"

namespace gatehold {

class InStorePackageGroup : public GroupObject<IAPPackageGroup> {
public:
    // For the save reader, which fills the members in.
    InStorePackageGroup() = default;
    explicit InStorePackageGroup(const IAPPackageGroup& group) : GroupObject(group) {}

    // The asset's group of `groupId`.
    const IAPPackageGroup* GetDetail() const override;

    template <class V>
    void Visit(V& v) {
        GroupObject::Visit(v);
    }
};

}  // namespace gatehold
