#pragma once
// The player's package records: one record per package on offer ("active"), in package groups.
// A package becomes active when the block loads (packages marked activeOnLoad) or when the game
// activates it (a new rank, an offer, the cloud restore); a record stays for good unless its
// package or group leaves the asset. Groups never fill themselves.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/data/BaseUserDataGroup.h"
#include "services/IAPPackage.h"
#include "services/IAPPackageGroup.h"
#include "services/InStorePackage.h"
#include "services/InStorePackageGroup.h"

namespace gatehold {

class UserStore
    : public BaseUserDataGroup<UserStore, InStorePackage, IAPPackage, InStorePackageGroup, IAPPackageGroup> {
    GATEHOLD_BLOCK(UserStore)
public:
    // Every record, in order of activation.
    const std::vector<std::unique_ptr<InStorePackage>>& InStorePackages() const { return Datas(); }

    // Activates a package the player does not hold yet and returns the new record; none for no
    // package or one already held.
    InStorePackage* ActivePackage(const IAPPackage* package);
    // The player's record of the package, activated first when there is none; none for no
    // package.
    InStorePackage* FindAndActive(const IAPPackage* package);
    // Makes the record (with a promotion when the package starts one on activation), adds it,
    // marks the block dirty and notifies the package id as scope. Throws NullReferenceError
    // "GroupDetail is null", changing nothing, for a package the asset does not hold or whose
    // group the block does not hold.
    InStorePackage* DoActive(const IAPPackage& package);

    // Ends the running promotion of a package the player has just taken and saves the block;
    // nothing when there is no record or no promotion running.
    void UpdateBuyPackage(int32_t packageId);

    // The generic load, then a record for every activeOnLoad package without one, in asset
    // order. Those records mark the block dirty, so the store writes them at once.
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;

    template <class V>
    void Visit(V& v) {
        BaseUserDataGroup::Visit(v);
    }

protected:
    bool AutoAddDetailInGroup(const IAPPackageGroup&) const override { return false; }
    std::unique_ptr<InStorePackage> CreateNew(const IAPPackage& package) override;
    const IAPPackage* FindDetail(int32_t packageId) const override;
    std::vector<const IAPPackage*> Details() const override;
    std::vector<const IAPPackage*> DetailsByGroup(int32_t groupId) const override;
    std::unique_ptr<InStorePackageGroup> CreateNewGroup(const IAPPackageGroup& group) override;
    const IAPPackageGroup* FindGroupDetail(int32_t groupId) const override;
    const IAPPackageGroup* FindGroupDetail(const IAPPackage& package) const override;
    std::vector<const IAPPackageGroup*> GroupDetails() const override;
};

}  // namespace gatehold
