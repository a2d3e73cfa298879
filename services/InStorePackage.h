#pragma once
// The player's record of one package on offer ("active"): which package, and until when its
// promotion runs. The record's detail is the package.
#include <cstdint>

#include "framework/data/DataObject.h"
#include "platform/DateTime.h"
#include "services/IAPPackage.h"

namespace gatehold {

class InStorePackage : public DataObject<IAPPackage> {
public:
    GATEHOLD_SAVE_CLASS(InStorePackage)

    // The package id (the same as the detail id).
    int32_t packageId = 0;
    // Local wall time; the minimum date: no promotion.
    platform::DateTime promotionEndTime;

    // For the save reader, which fills the members in.
    InStorePackage() = default;
    explicit InStorePackage(const IAPPackage& package) : DataObject(package), packageId(package.id) {}

    // Whether the promotion is still running: its end lies after the local now.
    bool OnPromoted() const;
    // The package; none when the asset no longer has it.
    const IAPPackage* Package() const { return Detail(); }

    // The asset's package of `packageId`.
    const IAPPackage* GetDetail() const override;

    template <class V>
    void Visit(V& v) {
        v("packageId", packageId);
        v("promotionEndTime", promotionEndTime);
        DataObject::Visit(v);
    }
};

}  // namespace gatehold
