#pragma once
// The player's achievements: one per definition of the achievement asset, with the two claim
// flags, in the asset's groups. Every claim goes through this block.
//
// An achievement whose definition asks to leave once both bundles are taken stays saved with both
// flags, inactive and out of its group's list: a load finds it by its detail id, so it neither
// comes back claimable nor pays twice.
//
// Observer scopes: an achievement's detail id as decimal text when its flags change; a group's
// id as decimal text after a claim in the group.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/BaseUserDataGroup.h"
#include "framework/data/DataObject.h"
#include "framework/data/GroupObject.h"
#include "framework/data/IObserver.h"
#include "progression/achievements/AchievementAsset.h"

namespace gatehold {

class Achievement : public DataObject<AchievementDetail> {
public:
    GATEHOLD_SAVE_CLASS(Achievement)

    // For the save reader, which fills the members in.
    Achievement() = default;
    // Active, neither bundle claimed. Its own id is its detail's: a block made afresh draws
    // nothing from the game's random stream, so seeded runs play as they did before the block.
    explicit Achievement(const AchievementDetail& detail) {
        id = detail.id;
        detailId = detail.id;
    }

    const AchievementDetail* GetDetail() const override;

    // Some requirement is met: its stat, read as an Int, is at least the threshold. False when
    // the detail is gone.
    bool CanClaim() const;
    // The first requirement; none when the detail is gone or asks for nothing.
    const StatRequireDetail* Require() const;
    // The first requirement's threshold; 0 without one.
    int32_t Threshold() const;
    // The first requirement's stat as an Int; 0 without one.
    int32_t Progress() const;
    // The detail's group; -1 when the detail is gone.
    int32_t GroupId() const;

    bool Claimed() const { return claimed; }
    bool VipClaimed() const { return vipClaimed; }
    bool Active() const { return active; }
    bool Hide() const { return hide; }
    // Each stores the value and notifies the achievement's scope.
    void SetClaimed(bool value);
    void SetVipClaimed(bool value);
    void SetActive(bool value);
    // Whether that bundle was taken.
    bool IsClaimed(bool vip) const { return vip ? vipClaimed : claimed; }

    // Registers the observer with the block under the achievement's scope and notifies it at once.
    void Subscibe(IObserver* observer);
    void Unsubcribe(IObserver* observer);
    // Notifies the block under the achievement's scope (its detail id).
    void Notify();

    template <class V>
    void Visit(V& v) {
        v("active", active);
        v("hide", hide);
        v("claimed", claimed);
        v("vipClaimed", vipClaimed);
        DataObject::Visit(v);
    }

private:
    bool active = true;
    bool hide = false;
    bool claimed = false;
    bool vipClaimed = false;
};

class AchievementGroup : public GroupObject<AchievementGroupDetail> {
public:
    AchievementGroup() = default;
    explicit AchievementGroup(const AchievementGroupDetail& detail) : GroupObject(detail) {}

    const AchievementGroupDetail* GetDetail() const override;

    template <class V>
    void Visit(V& v) {
        GroupObject::Visit(v);
    }
};

// Why a claim was refused; only Done changed anything.
enum class AchievementClaim { Done, Unknown, NotMet, Claimed, NotVip };

class UserAchievement
    : public BaseUserDataGroup<UserAchievement, Achievement, AchievementDetail, AchievementGroup, AchievementGroupDetail> {
    GATEHOLD_BLOCK(UserAchievement)
public:
    // One listener each (the cloud mirror); setting one replaces the earlier listener.
    // Raised when a fully claimed achievement leaves its group's list, before onClaimReward.
    std::function<void(Achievement&)> onAchievementRemoved;
    // Raised after every claim, with the bundle it paid.
    std::function<void(Achievement&, const RewardDetail&)> onClaimReward;

    std::vector<std::string> MissingAssets() const override;

    // Every achievement the block holds, listed or not, in block order.
    std::vector<Achievement*> Achievements() const;
    // A new list of the active achievements, in block order.
    std::vector<Achievement*> FindAllActive() const;
    // The group's listed achievements, in asset order; empty, logged, for a group the block does
    // not hold.
    std::vector<Achievement*> AchievementsOf(int32_t groupId);
    // The achievement of that detail id, listed or not; none when the block holds none.
    Achievement* FindAchievement(int32_t detailId) const { return Find(detailId); }
    bool HasGroup(int32_t groupId) const { return groups.count(groupId) != 0; }

    // Whether some listed achievement of the group is met and its normal bundle not taken (the
    // VIP bundle does not count); false, logged, for a group the block does not hold.
    bool HaveAchievementReward(int32_t groupId);

    // What Claim would answer now, changing nothing.
    AchievementClaim CanClaim(const Achievement* achievement, bool vip) const;
    // Takes the normal (or, with `vip`, the VIP) bundle of a met achievement: the flag, the
    // bundle and, once both are taken of an achievement that leaves, its removal reach the disk
    // in one write. Refuses, changing nothing and raising nothing, an achievement that is none or
    // not met, a bundle taken already, and a VIP bundle for a player without "Vip".
    AchievementClaim Claim(Achievement* achievement, bool vip);
    // Sets both flags as another device left them, paying nothing; an achievement that leaves
    // once both are taken leaves its group's list. The caller saves the block.
    void RestoreClaims(Achievement& achievement, bool claimed, bool vipClaimed);

    template <class V>
    void Visit(V& v) {
        BaseUserDataGroup::Visit(v);
    }

protected:
    bool ListedInGroup(const Achievement& achievement) const override { return achievement.Active(); }
    std::unique_ptr<Achievement> CreateNew(const AchievementDetail& detail) override {
        return std::make_unique<Achievement>(detail);
    }
    const AchievementDetail* FindDetail(int32_t detailId) const override;
    std::vector<const AchievementDetail*> Details() const override;
    std::vector<const AchievementDetail*> DetailsByGroup(int32_t groupId) const override;
    std::unique_ptr<AchievementGroup> CreateNewGroup(const AchievementGroupDetail& group) override {
        return std::make_unique<AchievementGroup>(group);
    }
    const AchievementGroupDetail* FindGroupDetail(int32_t groupId) const override;
    const AchievementGroupDetail* FindGroupDetail(const AchievementDetail& detail) const override;
    std::vector<const AchievementGroupDetail*> GroupDetails() const override;
};

}  // namespace gatehold
