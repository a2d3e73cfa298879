/*
 * Fills a panel with the cells of one quest group and animates the keys a claim earns. A refresh
 * notification rebuilds the cells, the countdown and the key bar through UpdateQuests, while other
 * notifications at most reorder the cells. A claiming cell reports to OnQuestClaimed, which
 * remembers it; the group's onKeyAdded then reaches OnKeyAdded, which starts the keys from that
 * cell. The group is looked up by id on each use, and its onKeyAdded slot must be set again
 * whenever the group object is replaced.
 */
#include "progression/quests/ui/UIQuestGroup.h"

#include <algorithm>
#include <memory>

#include "framework/util/PoolSystem.h"
#include "platform/engine/Tween.h"
#include "platform/ui/UISoundLibrary.h"

namespace gatehold {
namespace {

// Claimable and unclaimed first, then not yet complete, then claimed.
int StatusRank(const Quest* quest) {
    // A cell whose quest is gone from the block sorts behind the claimed ones.
    if (!quest) return 3;
    if (quest->Claimed()) return 2;
    return quest->CanClaim() ? 0 : 1;
}

}  // namespace

gatehold::QuestGroup* UIQuestGroup::QuestGroup() const {
    if (groupId == -1) return nullptr;
    const UserQuest* block = UserQuest::Ins();
    return block ? block->FindQuestGroup(groupId) : nullptr;
}

void UIQuestGroup::MissingParts(std::vector<std::string>& missing) const { Need(missing, "questContainer", questContainer); }

void UIQuestGroup::SetManualClaim(bool manual) {
    manualClaim_ = manual;
    for (const auto& cell : listContainer.uiList)
        if (cell) cell->SetManualClaim(manual);
}

void UIQuestGroup::ListenForKeys() {
    gatehold::QuestGroup* group = QuestGroup();
    if (!group) return;
    platform::Ref<UIQuestGroup> self(this);
    // Assignment replaces the earlier listener, so calling this from both OnCreated and OnEnable
    // does not make keys fly twice.
    group->onKeyAdded = [self](int32_t value) {
        if (self) self->OnKeyAdded(value);
    };
}

void UIQuestGroup::OnCreated() { ListenForKeys(); }

void UIQuestGroup::OnEnable() {
    // Without a group there is no subscription either, so a group that appears later is noticed
    // only at the next enable.
    if (!QuestGroup()) return;
    // The group object may have been replaced since (a restore): listen to the current one.
    ListenForKeys();
    subscription_.Subscribe(UserQuest::Ins(), this, false, {UserQuest::kRefreshScope, std::to_string(groupId)});
}

void UIQuestGroup::OnDisable() { subscription_.Unsubscribe(this); }
void UIQuestGroup::OnDestroy() { subscription_.Unsubscribe(this); }

void UIQuestGroup::OnNotify(IObservable*, const Scopes& scopes) {
    // Only the refresh scope rebuilds the list. A change under the group's own id needs no
    // rebuild, as each cell follows its quest itself.
    if (std::find(scopes.begin(), scopes.end(), UserQuest::kRefreshScope) != scopes.end()) UpdateQuests();
    if (statusSorting) SortByStatus();
}

void UIQuestGroup::UpdateQuests() {
    gatehold::QuestGroup* group = QuestGroup();
    UserQuest* block = UserQuest::Ins();
    if (!group || !block) return;
    platform::Ref<UIQuestGroup> self(this);
    listContainer.SetList(questContainer.Get(), block->QuestsOf(groupId), [&](gatehold::Quest* const& quest, UIQuest& cell) {
        // Named after its quest, so that a script or a dump finds a quest by its name.
        if (const QuestDetail* detail = quest ? quest->Detail() : nullptr) cell.gameObject().SetName(detail->name);
        cell.SetData(quest);
        // SetManualClaim reaches only the cells that exist when it is called, so the flag is
        // passed on again at each binding.
        cell.SetManualClaim(manualClaim_);
        cell.onQuestClaimed = [self](UIQuest& claimed) {
            if (self) self->OnQuestClaimed(claimed);
        };
    });
    if (UICountDownTime* countdown = refeshTimeText.Get()) {
        countdown->gameObject().SetActive(group->RefreshEnabled());
        if (group->RefreshEnabled()) countdown->StartWithDuration(static_cast<float>(group->LastSeconds()));
    }
    if (UIQuestKeyProgress* bar = keyProgress.Get()) {
        // The group must be bound before SetKey, which needs the largest threshold and the reward
        // cells that SetQuestGroup prepares.
        bar->SetQuestGroup(group);
        bar->SetKey(group->Key(), 0);
    }
}

void UIQuestGroup::SortByStatus() {
    std::vector<UIQuest*> cells;
    for (const auto& cell : listContainer.uiList)
        if (cell && cell->gameObject().ActiveSelf()) cells.push_back(cell.Get());
    // Stable, so cells of equal rank keep their list order: ranks 2, 0, 1, 0 put the second cell
    // first, then the fourth, the third and the first.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const UIQuest* a, const UIQuest* b) { return StatusRank(a->Quest()) < StatusRank(b->Quest()); });
    // Only the sibling order changes. uiList keeps its own order, so each sort starts from the
    // same sequence and not from the last result.
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->gameObject().SetSiblingIndex(static_cast<int>(i));
}

void UIQuestGroup::OnQuestClaimed(UIQuest& cell) {
    if (onQuestClaimed) onQuestClaimed(cell);
    lastClaimed_ = platform::Ref<UIQuest>(&cell);
}

void UIQuestGroup::OnKeyAdded(int32_t value) {
    UIQuestKeyProgress* bar = keyProgress.Get();
    platform::GameObject* target = keyImage.Get();
    if (!bar || !target || value <= 0) return;
    const platform::Vector3 to = target->transform.Position();
    const platform::Vector3 scale = target->transform.LocalScale() * 0.5f;
    // Without a remembered cell, or when it has no key text, the keys start at the picture itself
    // and do not travel.
    platform::Vector3 from = to;
    if (UIQuest* cell = lastClaimed_.Get())
        if (platform::Text* text = cell->keyRewardText.Get()) from = text->gameObject().transform.Position();
    // For 3 keys this is 3 * 0.1 + 0.6 = 0.9 seconds, the moment the last key lands. The first
    // lands at 0.7 seconds, and the bar starts its fill then.
    const double fill = value * kKeyIntervalSeconds + kKeyFlightSeconds;
    platform::Ref<UIQuestGroup> self(this);
    // Shared by the callbacks of all keys of this call, so only the first to land starts the bar.
    auto landed = std::make_shared<bool>(false);
    for (int32_t i = 1; i <= value; ++i) {
        platform::GameObject* key = PoolSystem::RequireObject(target);
        if (!key) continue;
        key->SetParent(&gameObject(), false);
        key->transform.SetLocalScale(scale);
        key->transform.SetPosition(from);
        platform::Ref<platform::GameObject> flying(key);
        platform::Tweens::Move(key->transform, to, kKeyFlightSeconds)
            ->SetDelay(kKeyIntervalSeconds * i)
            ->SetTarget(key)
            ->OnComplete([self, flying, landed, fill] {
                if (self && !*landed) {
                    *landed = true;
                    // The total is read at landing, not captured at the start, so the bar goes to
                    // the group's key count of that moment.
                    gatehold::QuestGroup* group = self->QuestGroup();
                    if (UIQuestKeyProgress* keys = self->keyProgress.Get(); keys && group)
                        keys->SetKey(group->Key(), static_cast<float>(fill));
                }
                if (self && !self->keySfx.empty()) platform::UISoundLibrary::Play(self->keySfx);
                if (flying) flying->SetActive(false);
            });
    }
}

}  // namespace gatehold
