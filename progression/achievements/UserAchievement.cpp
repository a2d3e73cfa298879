/*
 * Holds the rules for reading, claiming and restoring achievements. An achievement stores only its
 * flags and detail id; thresholds, rewards and group come from the asset, and progress from the
 * user's stats, at the time of asking. Claim asks CanClaim for a verdict, then changes flags, list
 * and rewards inside one combined write, and tells observers and listeners afterwards.
 * RestoreClaims sets the same flags without a reward.
 */
#include "progression/achievements/UserAchievement.h"

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/rewards/RewardHandler.h"
#include "platform/Log.h"

namespace gatehold {
namespace {

// Callers check the result for null, so without the asset lookups give no detail and lists come
// back empty.
const AchievementAsset* Asset() { return AchievementAsset::Ins(); }

}  // namespace

// ---- Achievement ----

const AchievementDetail* Achievement::GetDetail() const {
    const AchievementAsset* asset = Asset();
    return asset ? asset->Find(detailId) : nullptr;
}

// One met requirement is enough: with thresholds 10 and 5 and stats 3 and 6, the second makes this
// true, although Progress and Threshold, which read the first, give 3 of 10. An empty requirement
// list can never be claimed.
bool Achievement::CanClaim() const {
    const AchievementDetail* detail = Detail();
    if (!detail) return false;
    for (const StatRequireDetail& require : detail->requirements)
        if (UserData::GetStatValue(require.statId).AsInt() >= require.value) return true;
    return false;
}

const StatRequireDetail* Achievement::Require() const {
    const AchievementDetail* detail = Detail();
    return detail && !detail->requirements.empty() ? &detail->requirements.front() : nullptr;
}

int32_t Achievement::Threshold() const {
    const StatRequireDetail* require = Require();
    return require ? require->value : 0;
}

int32_t Achievement::Progress() const {
    const StatRequireDetail* require = Require();
    return require ? UserData::GetStatValue(require->statId).AsInt() : 0;
}

int32_t Achievement::GroupId() const {
    const AchievementDetail* detail = Detail();
    return detail ? detail->groupId : -1;
}

void Achievement::SetClaimed(bool value) {
    claimed = value;
    Notify();
}

void Achievement::SetVipClaimed(bool value) {
    vipClaimed = value;
    Notify();
}

void Achievement::SetActive(bool value) {
    active = value;
    Notify();
}

void Achievement::Subscibe(IObserver* observer) {
    if (UserAchievement* block = UserAchievement::Ins()) block->Subcribe(observer, {std::to_string(detailId)});
}

void Achievement::Unsubcribe(IObserver* observer) {
    if (UserAchievement* block = UserAchievement::Ins()) block->Unsubcribe(observer);
}

void Achievement::Notify() {
    if (UserAchievement* block = UserAchievement::Ins()) block->Notify({std::to_string(detailId)});
}

// ---- AchievementGroup ----

const AchievementGroupDetail* AchievementGroup::GetDetail() const {
    const AchievementAsset* asset = Asset();
    return asset ? asset->FindGroup(groupId) : nullptr;
}

// ---- UserAchievement ----

std::vector<std::string> UserAchievement::MissingAssets() const { return UnavailableAssets<AchievementAsset>(); }

// The pointers are borrowed: the block keeps ownership, so a caller must not delete them.
std::vector<Achievement*> UserAchievement::Achievements() const {
    std::vector<Achievement*> all;
    for (const auto& achievement : Datas())
        if (achievement) all.push_back(achievement.get());
    return all;
}

std::vector<Achievement*> UserAchievement::FindAllActive() const {
    std::vector<Achievement*> active;
    for (const auto& achievement : Datas())
        if (achievement && achievement->Active()) active.push_back(achievement.get());
    return active;
}

// The group is checked first so that an unknown id is logged, which tells it apart from a known
// group whose achievements have all left the list.
std::vector<Achievement*> UserAchievement::AchievementsOf(int32_t groupId) {
    if (!HasGroup(groupId)) {
        platform::Log::Error("UserAchievement: no achievement group has the id " + std::to_string(groupId));
        return {};
    }
    return FindByGroup(groupId);
}

bool UserAchievement::HaveAchievementReward(int32_t groupId) {
    for (const Achievement* achievement : AchievementsOf(groupId))
        if (achievement->CanClaim() && !achievement->Claimed()) return true;
    return false;
}

AchievementClaim UserAchievement::CanClaim(const Achievement* achievement, bool vip) const {
    // The last test compares pointers: a copy carrying a valid detail id is Unknown too, because
    // flags set on it would not be those the block saves.
    if (!achievement || !achievement->Detail() || !Contains(achievement->DetailId()) ||
        Find(achievement->DetailId()) != achievement)
        return AchievementClaim::Unknown;
    // The order decides which refusal is reported. A taken bundle answers Claimed even if the stat
    // has since dropped below the threshold, and a player without VIP hears NotMet until the
    // requirement is met.
    if (achievement->IsClaimed(vip)) return AchievementClaim::Claimed;
    if (!achievement->CanClaim()) return AchievementClaim::NotMet;
    if (vip && UserProperty::Vip().AsInt() <= 0) return AchievementClaim::NotVip;
    return AchievementClaim::Done;
}

AchievementClaim UserAchievement::Claim(Achievement* achievement, bool vip) {
    const AchievementClaim verdict = CanClaim(achievement, vip);
    if (verdict != AchievementClaim::Done) return verdict;
    // Done implies that the detail exists, so it can be dereferenced. Both references point into
    // the asset's definition and do not depend on the achievement staying listed.
    const AchievementDetail& detail = *achievement->Detail();
    const RewardDetail& reward = vip ? detail.vipReward : detail.reward;
    const int32_t groupId = detail.groupId;
    bool removed = false;
    {
        // The flag, the bundle and the removal reach the disk in one write, or none does. The
        // flag is set first: whatever the grant sets off cannot claim the bundle again.
        LocalData::WriteTogether claim;
        if (vip)
            achievement->SetVipClaimed(true);
        else
            achievement->SetClaimed(true);
        // Needs both flags, in whichever order they were set: after the normal bundle alone the
        // achievement stays listed, and the later VIP claim removes it.
        if (detail.removeOnClaimed && achievement->Claimed() && achievement->VipClaimed()) {
            Unlist(*achievement);
            achievement->SetActive(false);
            removed = true;
        }
        dirty = true;
        Save();
        RewardHandler::Apply(reward, 1);
    }
    // Raised after the write scope has closed, so the listener runs with flags, removal and reward
    // all applied.
    if (removed && onAchievementRemoved) onAchievementRemoved(*achievement);
    // The setters already notified this scope, but before the reward was granted; this second call
    // lets observers redraw with the reward counted.
    achievement->Notify();
    Notify({std::to_string(groupId)});
    if (onClaimReward) onClaimReward(*achievement, reward);
    return AchievementClaim::Done;
}

// Goes through the setters, so rows following the achievement redraw, but neither grants a reward
// nor raises onClaimReward.
void UserAchievement::RestoreClaims(Achievement& achievement, bool claimed, bool vipClaimed) {
    achievement.SetClaimed(claimed);
    achievement.SetVipClaimed(vipClaimed);
    const AchievementDetail* detail = achievement.Detail();
    // The Active test makes a repeated restore harmless: once the achievement has left the list,
    // it is not unlisted again and the removal listener is not called twice.
    if (detail && detail->removeOnClaimed && claimed && vipClaimed && achievement.Active()) {
        Unlist(achievement);
        achievement.SetActive(false);
        if (onAchievementRemoved) onAchievementRemoved(achievement);
    }
    // Only marks the block as changed; unlike Claim, nothing here calls Save.
    dirty = true;
    Notify({std::to_string(achievement.GroupId())});
}

// This and the overrides below are how the base block reads definitions, so the asset alone
// decides which achievements and groups exist.
const AchievementDetail* UserAchievement::FindDetail(int32_t detailId) const {
    const AchievementAsset* asset = Asset();
    return asset ? asset->Find(detailId) : nullptr;
}

std::vector<const AchievementDetail*> UserAchievement::Details() const {
    const AchievementAsset* asset = Asset();
    return asset ? asset->Datas() : std::vector<const AchievementDetail*>{};
}

std::vector<const AchievementDetail*> UserAchievement::DetailsByGroup(int32_t groupId) const {
    const AchievementAsset* asset = Asset();
    return asset ? asset->FindByGroup(groupId) : std::vector<const AchievementDetail*>{};
}

const AchievementGroupDetail* UserAchievement::FindGroupDetail(int32_t groupId) const {
    const AchievementAsset* asset = Asset();
    return asset ? asset->FindGroup(groupId) : nullptr;
}

const AchievementGroupDetail* UserAchievement::FindGroupDetail(const AchievementDetail& detail) const {
    return FindGroupDetail(detail.groupId);
}

std::vector<const AchievementGroupDetail*> UserAchievement::GroupDetails() const {
    const AchievementAsset* asset = Asset();
    return asset ? asset->Groups() : std::vector<const AchievementGroupDetail*>{};
}

}  // namespace gatehold
