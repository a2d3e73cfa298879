#pragma once
// The player's quests, in the groups of the quest asset: each group's current selection with
// its progress and claims, its next refresh and, for a key group, the keys of the period and the
// key rewards already taken. Every change of quest state goes through this block.
//
// Observer scopes: "Refresh" after a group refresh; a quest's detail id as decimal text when its
// progress or claimed flag changes; a group's id as decimal text when a quest of it progressed or
// was claimed and when its keys or claimed key rewards change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/BaseUserDataGroup.h"
#include "framework/data/DataObject.h"
#include "framework/data/GroupObject.h"
#include "framework/data/IObserver.h"
#include "platform/DateTime.h"
#include "progression/quests/GameActions.h"
#include "progression/quests/QuestAsset.h"

namespace gatehold {

class Quest : public DataObject<QuestDetail> {
public:
    GATEHOLD_SAVE_CLASS(Quest)

    // One per requirement, in requirement order.
    std::vector<ActionProgress> progresses;

    // For the save reader, which fills the members in.
    Quest() = default;
    // Unclaimed, with a progress of 0 on every requirement.
    explicit Quest(const QuestDetail& detail);

    const QuestDetail* GetDetail() const override;

    // No progress below its requirement's count; a quest without requirements always can be.
    bool CanClaim() const;
    int32_t GroupId() const;
    // None when the detail is gone.
    const std::vector<ActionRequireDetail>* Requires() const;
    const RewardDetail* Reward() const;
    bool Claimed() const { return claimed; }
    // Stores the flag and notifies the quest's scope.
    void SetClaimed(bool value);
    // The names of the requirements' actions, worked out once.
    const std::vector<std::string>& ActionNames() const;
    bool ContainAction(const std::string& name) const;

    // The first progress entry of that action record; none when there is none.
    ActionProgress* GetProgress(int32_t actionId);
    const ActionProgress* GetProgress(int32_t actionId) const;
    // The first requirement whose action record has that id; none when there is none.
    const ActionRequireDetail* GetRequireDetail(int32_t actionId) const;
    // The first requirement whose action definition bears that name; none when there is none.
    const ActionRequireDetail* GetRequireDetail(const std::string& action) const;
    // That requirement's count; -1 when there is none.
    int32_t GetRequire(int32_t actionId) const;
    int32_t GetRequire(const std::string& action) const;

    // Brings the saved progress in step with the detail's requirements, as they may have been
    // re-authored since: one entry per requirement, in requirement order, each keeping the
    // value of the first saved entry of its action record not taken by an earlier one, a new
    // requirement starting at 0; entries of action records the quest no longer asks for are
    // dropped.
    void MatchRequirements(const QuestDetail& detail);

    // Registers the observer with the block under the quest's scope and notifies it at once.
    void Subscibe(IObserver* observer);
    void Unsubcribe(IObserver* observer);
    // Notifies the block under the quest's scope (its detail id).
    void Notify();

    template <class V>
    void Visit(V& v) {
        v("progresses", progresses);
        v("claimed", claimed);
        DataObject::Visit(v);
    }

private:
    bool claimed = false;
    mutable std::vector<std::string> actionNames_;
    mutable bool actionNamesKnown_ = false;
};

class QuestGroup : public GroupObject<QuestGroupDetail> {
public:
    // Told how many keys a claim added (the screens fly them in); not saved.
    std::function<void(int32_t)> onKeyAdded;

    // For the save reader, which fills the members in.
    QuestGroup() = default;
    // Due at once: local midnight of today.
    explicit QuestGroup(const QuestGroupDetail& detail);

    const QuestGroupDetail* GetDetail() const override;

    int32_t Key() const { return key; }
    // A copy.
    std::vector<int32_t> ClaimedKeys() const { return claimedKeys; }
    platform::DateTime NextRefreshTime() const { return nextRefreshTime; }
    // Seconds from now to the next refresh; negative once it is due.
    double LastSeconds() const;
    bool RefreshEnabled() const;
    // Refresh enabled and the refresh time passed.
    bool CanRefresh() const;
    std::string ToString() const;

    // Keeps a saved group within its invariants: keys never negative, each threshold listed at
    // most once. Marks the block dirty when it had to change something.
    void CheckClaimedKeys();
    // With refresh enabled: the next refresh today's local midnight plus the period, the keys
    // and the claimed key rewards of the period gone.
    void DoRefresh();
    // Whether the key reward of that threshold is still to take this period (the threshold
    // itself is the caller's to test).
    bool CanClaim(int32_t keyRequired) const;
    // Notes the key reward as taken, marks the block dirty, notifies the group and raises the
    // block's onKeyRewardClaimed.
    void DoClaim(int32_t keyRequired);
    // The keys become max(0, keys + value); marks the block dirty, notifies the group and tells
    // onKeyAdded.
    void AddKey(int32_t value);
    // Notifies the group's scope.
    void Notify();
    // From the cloud restore.
    void SetClaimedKeys(int32_t keys, std::vector<int32_t> claimed);
    void SetNextRefreshTime(platform::DateTime time) { nextRefreshTime = time; }

    template <class V>
    void Visit(V& v) {
        GroupObject::Visit(v);
        v("nextRefreshTime", nextRefreshTime);
        v("key", key);
        v("claimedKeys", claimedKeys);
    }

private:
    platform::DateTime nextRefreshTime;
    int32_t key = 0;
    std::vector<int32_t> claimedKeys;
};

class UserQuest : public BaseUserDataGroup<UserQuest, Quest, QuestDetail, QuestGroup, QuestGroupDetail> {
    GATEHOLD_BLOCK(UserQuest)
public:
    static constexpr const char* kRefreshScope = "Refresh";

    // One listener each (the cloud mirror); setting one replaces the earlier listener.
    std::function<void(QuestGroup&)> onKeyAdded;
    std::function<void(QuestGroup&)> onQuestRefresh;
    std::function<void(QuestGroup&, int32_t)> onKeyRewardClaimed;
    std::function<void(const std::vector<Quest*>&)> onQuestUpdated;

    // Set when the block was made new in this run: its first load refreshes every group.
    bool firstLaunch = false;

    void OnInit() override;
    void OnLoad() override;
    std::vector<std::string> MissingAssets() const override;

    // Every group of the asset, in asset order, made when missing and refreshed when due.
    void UpdateGroups();
    // Draws the group's new selection when it is due.
    void UpdateGroup(QuestGroup& group);

    // Whether some quest of the group is complete and not claimed; false, logged, for a group
    // the block does not hold.
    bool HaveQuestReward(int32_t groupId);
    // Whether the group pays in keys and a key reward is reached and not yet taken; false,
    // logged, for a group the block does not hold.
    bool HaveKeyReward(int32_t groupId) const;
    // None for a group the block does not hold.
    QuestGroup* FindQuestGroup(int32_t groupId) const;
    // The quests (block order) with a requirement whose action record bears that name.
    std::vector<Quest*> FindByAction(const std::string& name) const;
    // The quest of that detail id; none when the block holds none.
    Quest* FindQuest(int32_t detailId) const { return Find(detailId); }
    // The group's quests in block order; empty, logged, for a group the block does not hold.
    std::vector<Quest*> QuestsOf(int32_t groupId);

    // Counts `value` of the action on every quest it satisfies; the block is written at once
    // when a quest names the action. False when no quest advanced (or there is no block).
    static bool DoAction(const ActionData& action, int32_t value);
    // Claims a complete, unclaimed quest: the group's keys or the quest's bundle times the
    // multiplier. False, changing nothing, for a quest that cannot be claimed, is claimed
    // already, or whose group the block does not hold.
    static bool DoClaim(Quest& quest, int32_t rewardMultiply);
    // Takes the key reward of that threshold in the group: applies its bundle times the
    // multiplier once per period, when the group's keys reach it. False, changing nothing, when
    // the group is unknown, pays no keys, has no such reward, lacks the keys, or took it already.
    static bool DoClaimKeyReward(int32_t groupId, int32_t keyRequired, int32_t rewardMultiply);

    template <class V>
    void Visit(V& v) {
        BaseUserDataGroup::Visit(v);
    }

protected:
    bool AutoAddDetailInGroup(const QuestGroupDetail& group) const override { return !group.refreshConfig.enabled; }
    std::unique_ptr<Quest> CreateNew(const QuestDetail& detail) override { return std::make_unique<Quest>(detail); }
    const QuestDetail* FindDetail(int32_t detailId) const override;
    std::vector<const QuestDetail*> Details() const override;
    std::vector<const QuestDetail*> DetailsByGroup(int32_t groupId) const override;
    std::unique_ptr<QuestGroup> CreateNewGroup(const QuestGroupDetail& group) override {
        return std::make_unique<QuestGroup>(group);
    }
    const QuestGroupDetail* FindGroupDetail(int32_t groupId) const override;
    const QuestGroupDetail* FindGroupDetail(const QuestDetail& detail) const override;
    std::vector<const QuestGroupDetail*> GroupDetails() const override;

private:
    friend class QuestGroup;
};

}  // namespace gatehold
