/*
 * Runs the trophy road as a recycling list: it holds the group's achievements, binds each row with
 * the previous threshold as its start, and scrolls to the row of the count shown. Two
 * subscriptions, taken in OnEnable and dropped in OnDisable, redraw the rows when the VIP value or
 * the group changes. PlayProgressAnim counts from the current trophies to a target over one or two
 * rows. Rows are reused, so CurrentSlot tests that the remembered one still covers the count
 * before the animation uses it.
 */
#include "progression/achievements/AchievementProcessScv.h"

#include <cmath>
#include <cstdlib>

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "presentation/views/DialogManager.h"
#include "progression/achievements/UserAchievement.h"
#include "progression/vip/VipDialogs.h"

namespace gatehold {

// ---- AchievementItemViewHolder ----

void AchievementItemViewHolder::CollectViews() {
    platform::GameObject* cell = root.Get();
    slot = platform::Ref<AchievementGiftSlot>(cell ? cell->GetComponent<AchievementGiftSlot>() : nullptr);
}

void AchievementItemViewHolder::SetData(Achievement* achievement, int32_t startValue, int32_t trophy) {
    if (AchievementGiftSlot* cell = slot.Get()) cell->SetData(achievement, startValue, trophy, UserProperty::MaxTrophy().AsInt());
}

// ---- AchievementProcessScv ----

void AchievementProcessScv::MissingParts(std::vector<std::string>& missing) const { RecyclingList::MissingParts(missing); }

void AchievementProcessScv::OnCreated() {
    RecyclingList::OnCreated();
    TakeList();
}

void AchievementProcessScv::OnEnable() {
    RecyclingList::OnEnable();
    vipSubscription_.Subscribe(UserData::Ins(), &vipObserver_, false, {UserProperty::kVip});
    groupSubscription_.Subscribe(UserAchievement::Ins(), &groupObserver_, false, {groupId.ToString()});
    // Binds the rows again for changes that came while the list was unsubscribed. Before Start the
    // count may still be -1; it is stored back unchanged, so Start still reads the user's
    // trophies.
    SetTrophy(currentTrophy_);
}

void AchievementProcessScv::OnDisable() {
    StopAnimation();
    vipSubscription_.Unsubscribe(&vipObserver_);
    groupSubscription_.Unsubscribe(&groupObserver_);
    RecyclingList::OnDisable();
}

void AchievementProcessScv::OnDestroy() {
    StopAnimation();
    vipSubscription_.Unsubscribe(&vipObserver_);
    groupSubscription_.Unsubscribe(&groupObserver_);
    RecyclingList::OnDestroy();
}

void AchievementProcessScv::Start() {
    started_ = true;
    // -1 means no count was given yet; one set through SetTrophy before Start is kept.
    if (currentTrophy_ == -1) currentTrophy_ = UserProperty::Trophy().AsInt();
    ResetItems(static_cast<int>(achievements_.size()));
    SetTrophy(currentTrophy_);
}

void AchievementProcessScv::TakeList() {
    UserAchievement* block = UserAchievement::Ins();
    achievements_ = block ? block->AchievementsOf(groupId) : std::vector<Achievement*>{};
}

void AchievementProcessScv::OnGroupChanged() {
    const size_t before = achievements_.size();
    TakeList();
    // Until the list is initialized the new achievements are just stored, and Start sizes the rows
    // from them.
    if (!Initialized()) return;
    if (achievements_.size() != before)
        ResetItems(static_cast<int>(achievements_.size()));
    else
        Refresh();
}

void AchievementProcessScv::OnVip() {
    const int32_t vip = UserProperty::Vip().AsInt();
    if (platform::GameObject* node = vipNode.Get()) node->SetActive(vip == 0);
    // The VIP cells open or close with it.
    Refresh();
    // With VIP held, a membership dialog still on screen is hidden; one that is not listed or not
    // shown is left alone.
    if (vip < 1 || !DialogManager::Exists()) return;
    DialogManager* dialogs = DialogManager::Ins();
    if (!dialogs) return;
    auto it = dialogs->Dialogs().find(VipMembershipDialog::kName);
    if (it == dialogs->Dialogs().end()) return;
    if (Dialog* dialog = it->second.Get(); dialog && dialog->IsShown()) dialog->Hide(false);
}

void AchievementProcessScv::VipObserver::OnNotify(IObservable*, const Scopes&) { owner_.OnVip(); }

void AchievementProcessScv::GroupObserver::OnNotify(IObservable*, const Scopes&) { owner_.OnGroupChanged(); }

int32_t AchievementProcessScv::ThresholdAt(int index) const {
    if (index < 0 || index >= static_cast<int>(achievements_.size())) return 0;
    return achievements_[static_cast<size_t>(index)]->Threshold();
}

// Relies on thresholds rising along the group. With 100, 200 and 300, a count of 150 or 200 gives
// index 1 and 350 gives the last, 2; an empty list gives -1, which callers have to handle.
int AchievementProcessScv::FindAchievementIndex(int32_t trophy) const {
    const int count = static_cast<int>(achievements_.size());
    for (int i = 0; i < count; ++i)
        if (ThresholdAt(i) >= trophy) return i;
    return count - 1;
}

Achievement* AchievementProcessScv::FindAchievement(int32_t trophy) const {
    const int index = FindAchievementIndex(trophy);
    return index < 0 ? nullptr : achievements_[static_cast<size_t>(index)];
}

AchievementGiftSlot* AchievementProcessScv::FindSlot(int32_t trophy) {
    auto* holder = dynamic_cast<AchievementItemViewHolder*>(VisibleHolder(FindAchievementIndex(trophy)));
    return holder ? holder->slot.Get() : nullptr;
}

AchievementGiftSlot* AchievementProcessScv::CurrentSlot() const {
    AchievementGiftSlot* slot = currentSlot_.Get();
    if (!slot || !slot->GetAchievement() || !slot->gameObject().ActiveInHierarchy()) return nullptr;
    // A cell taken for another row no longer shows the count.
    if (currentTrophy_ < slot->StartValue() || currentTrophy_ >= slot->Threshold()) return nullptr;
    return slot;
}

void AchievementProcessScv::SetTrophy(int32_t trophy) {
    currentTrophy_ = trophy;
    focusIndex_ = std::max(0, FindAchievementIndex(trophy));
    if (!Initialized()) return;
    Refresh();
    SmoothScrollTo(focusIndex_, kFocusSeconds, 0.5f, 0.5f);
}

std::unique_ptr<RecyclingList::RowHolder> AchievementProcessScv::CreateViewsHolder(int) {
    platform::GameObject* cell = NewCell();
    if (!cell) return nullptr;
    auto holder = std::make_unique<AchievementItemViewHolder>();
    holder->root = platform::Ref<platform::GameObject>(cell);
    return holder;
}

void AchievementProcessScv::UpdateViewsHolder(RowHolder& holder) {
    auto* row = dynamic_cast<AchievementItemViewHolder*>(&holder);
    if (!row || holder.index < 0 || holder.index >= static_cast<int>(achievements_.size())) return;
    Achievement* achievement = achievements_[static_cast<size_t>(holder.index)];
    const int32_t threshold = achievement->Threshold();
    const int32_t start = holder.index == 0 ? 0 : ThresholdAt(holder.index - 1);
    row->SetData(achievement, start, currentTrophy_);
    // A row covers its start but not its threshold. With thresholds 100 and 200, a count of 100
    // belongs to the second row here, while FindAchievementIndex answers with the first. A count
    // at or past the last threshold belongs to no row.
    if (start <= currentTrophy_ && currentTrophy_ < threshold) currentSlot_ = row->slot;
}

void AchievementProcessScv::ShowVipMemberShipDialog() { VipMembershipDialog::Show(); }

void AchievementProcessScv::StopAnimation() {
    // A completion callback compares the number it was started with to this one, so raising it
    // keeps a stopped animation from starting its second leg or calling onDone.
    ++animation_;
    for (auto& tween : tweens_)
        if (tween) tween->Kill();
    tweens_.clear();
}

void AchievementProcessScv::RunCount(AchievementGiftSlot& slot, int32_t from, int32_t to, bool linear, std::function<void()> then) {
    // The time grows with the distance, so the pace is the same for short and long counts. Going
    // to double before subtracting keeps the difference from overflowing int32_t.
    const double seconds = std::abs(static_cast<double>(to) - from) / kTrophiesPerSecond;
    if (seconds <= 0) {
        slot.SetTrophy(to);
        then();
        return;
    }
    // Held as a Ref and tested at each step, since the cell may be destroyed while the tween runs.
    platform::Ref<AchievementGiftSlot> cell(&slot);
    const uint64_t animation = animation_;
    auto tween = platform::Tweens::Value(static_cast<float>(from), static_cast<float>(to), seconds, [cell](float value) {
        // Trophies round half to even.
        if (cell) cell->SetTrophy(static_cast<int32_t>(std::nearbyint(value)));
    });
    if (linear) tween->SetEase(platform::Ease::Linear);
    tween->SetTarget(&gameObject())->OnComplete([this, animation, then] {
        if (animation == animation_) then();
    });
    tweens_.push_back(tween);
}

// Only the rows move: currentTrophy_ keeps its old value until SetTrophy stores a new one.
void AchievementProcessScv::PlayProgressAnim(int32_t toTrophy, std::function<void()> onDone) {
    StopAnimation();
    // The tweens are cleared before onDone runs, so an animation that onDone starts keeps its own.
    auto done = [this, onDone] {
        tweens_.clear();
        if (onDone) onDone();
    };
    AchievementGiftSlot* from = CurrentSlot();
    AchievementGiftSlot* to = FindSlot(toTrophy);
    // Without a row at either end there is nothing to animate, and onDone is called at once.
    if (!from || !to) {
        done();
        return;
    }
    platform::Ref<AchievementGiftSlot> first(from);
    platform::Ref<AchievementGiftSlot> second(to);
    const int32_t current = currentTrophy_;
    // Within one row the tween keeps its default easing; the two legs below are linear, so the
    // pace does not change where they meet.
    if (from == to) {
        RunCount(*from, current, toTrophy, false, done);
        return;
    }
    // The second leg starts once the first ends: the handle moves from one row to the other.
    auto secondLeg = [this, first, second, done](int32_t legFrom, int32_t legTo) {
        if (first) first->ShowHandle(false);
        if (!second) {
            done();
            return;
        }
        second->ShowHandle(true);
        RunCount(*second, legFrom, legTo, true, done);
    };
    if (current < toTrophy) {
        // Read now and passed by value, since the target row may be gone or reused by the second
        // leg. With thresholds 100, 200 and 300, going from 50 to 250 runs 50 to 100 on the first
        // row, then 200 to 250 on the third; the row between is skipped.
        const int32_t start = to->StartValue();
        RunCount(*from, current, from->Threshold(), true, [secondLeg, start, toTrophy] { secondLeg(start, toTrophy); });
        return;
    }
    // Counting down, the target row starts full and empties from its threshold. With the same
    // thresholds, 250 to 150 runs 250 to 200 on the third row, then 200 to 150 on the second.
    to->SetBar(1);
    const int32_t threshold = to->Threshold();
    RunCount(*from, current, from->StartValue(), true, [secondLeg, threshold, toTrophy] { secondLeg(threshold, toTrophy); });
}

}  // namespace gatehold
