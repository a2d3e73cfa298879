#include "services/UserStore.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "platform/WallClock.h"
#include "services/IAPPackageAsset.h"

namespace gatehold {
namespace {

// Now plus the package's promotion length; a negative length counts as none (the promotion is
// over at once), and a clock near the calendar's end stops there.
platform::DateTime PromotionEnd(const IAPPackage& package) {
    const platform::DateTime now = platform::WallClock::Current()->LocalNow();
    const int64_t span = static_cast<int64_t>(std::max(0, package.promoteDuration)) * platform::kTicksPerMinute;
    const int64_t ticks = std::min(now.Ticks() + span, platform::DateTime::kMaxTicks);
    return platform::DateTime(ticks, platform::DateTimeKind::Local);
}

}  // namespace

InStorePackage* UserStore::ActivePackage(const IAPPackage* package) {
    if (!package || Contains(package->id)) return nullptr;
    return DoActive(*package);
}

InStorePackage* UserStore::FindAndActive(const IAPPackage* package) {
    if (!package) return nullptr;
    if (InStorePackage* held = Find(package->id)) return held;
    return DoActive(*package);
}

InStorePackage* UserStore::DoActive(const IAPPackage& package) {
    std::unique_ptr<InStorePackage> record = CreateNew(package);
    if (package.promoteOnActive) record->promotionEndTime = PromotionEnd(package);
    InStorePackage* added = Add(std::move(record));
    dirty = true;
    Notify({std::to_string(package.id)});
    return added;
}

void UserStore::UpdateBuyPackage(int32_t packageId) {
    InStorePackage* record = Find(packageId);
    if (!record || !record->OnPromoted()) return;
    record->promotionEndTime = platform::WallClock::Current()->LocalNow();
    Save();
}

void UserStore::OnLoad() {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    if (!asset) {
        // Without the definitions every record would look orphaned and be dropped, and the next
        // write would lose them for good.
        platform::Log::Error("UserStore: no package definitions (" + IAPPackageAsset::ResourcePath() +
                             "); the saved records are kept untouched and no package is activated");
        return;
    }
    // The record is indexed, checked and saved by its detail id; a hand-edited package id that
    // says otherwise would make the record show one package while it counts as another.
    for (auto& record : datas) {
        if (!record || record->packageId == record->DetailId()) continue;
        platform::Log::Warning("UserStore: record " + std::to_string(record->Id()) + " names package " +
                               std::to_string(record->packageId) + " but belongs to package " +
                               std::to_string(record->DetailId()) + "; it now names " +
                               std::to_string(record->DetailId()));
        record->packageId = record->DetailId();
    }
    BaseUserDataGroup::OnLoad();
    for (const IAPPackage& package : asset->Packages()) {
        if (!package.activeOnLoad || Contains(package.id)) continue;
        // A package of a group the asset does not list cannot be held; the content check names it.
        if (!FindGroupDetail(package)) {
            platform::Log::Warning("UserStore: package " + std::to_string(package.id) + " (\"" + package.name +
                                   "\") is in no group of the asset (group " + std::to_string(package.groupId) +
                                   "); it is not activated");
            continue;
        }
        DoActive(package);
    }
}

std::unique_ptr<InStorePackage> UserStore::CreateNew(const IAPPackage& package) {
    return std::make_unique<InStorePackage>(package);
}

const IAPPackage* UserStore::FindDetail(int32_t packageId) const {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    return asset ? asset->Find(packageId) : nullptr;
}

std::vector<const IAPPackage*> UserStore::Details() const {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    return asset ? asset->Datas() : std::vector<const IAPPackage*>{};
}

std::vector<const IAPPackage*> UserStore::DetailsByGroup(int32_t groupId) const {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    return asset ? asset->FindByGroup(groupId) : std::vector<const IAPPackage*>{};
}

std::unique_ptr<InStorePackageGroup> UserStore::CreateNewGroup(const IAPPackageGroup& group) {
    return std::make_unique<InStorePackageGroup>(group);
}

const IAPPackageGroup* UserStore::FindGroupDetail(int32_t groupId) const {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    return asset ? asset->FindGroup(groupId) : nullptr;
}

const IAPPackageGroup* UserStore::FindGroupDetail(const IAPPackage& package) const {
    return FindGroupDetail(package.groupId);
}

std::vector<const IAPPackageGroup*> UserStore::GroupDetails() const {
    const IAPPackageAsset* asset = IAPPackageAsset::Ins();
    return asset ? asset->Groups() : std::vector<const IAPPackageGroup*>{};
}

std::vector<std::string> UserStore::MissingAssets() const { return UnavailableAssets<IAPPackageAsset>(); }

}  // namespace gatehold
