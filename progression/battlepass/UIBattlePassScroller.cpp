/*
 * Feeds the rows of the battle-pass ladder to a recycling list. A notification stores the paid
 * flag and a copy of the season, then resets the list to the season's length; the row hooks read
 * only these stored values, so the rows of one layout agree with each other. The subscriptions are
 * made in Start and held until OnDestroy.
 */
#include "progression/battlepass/UIBattlePassScroller.h"

#include "framework/data/UserData.h"
#include "framework/data/UserProperty.h"
#include "framework/data/UserSaveData.h"
#include "platform/engine/GameObject.h"
#include "progression/battlepass/BattlePassScreens.h"

namespace gatehold {

// Needs root to be set already, as CreateViewsHolder does. A cell without a UIBattlePassLevel
// leaves level null, and SetData then does nothing.
void BattlePassViewHolder::CollectViews() {
    platform::GameObject* cell = root.Get();
    level = platform::Ref<UIBattlePassLevel>(cell ? cell->GetComponent<UIBattlePassLevel>() : nullptr);
}

void BattlePassViewHolder::SetData(const BattlePassLevel& row, bool paid) {
    if (UIBattlePassLevel* cell = level.Get()) cell->SetData(row, paid);
}

void UIBattlePassScroller::Start() {
    subscription_.Subscribe(UserSaveData::Ins(), this, false, {UserSaveData::kBattlePass});
    paidSubscription_.Subscribe(UserData::Ins(), this, false, {UserProperty::kPaidBattlePass});
}

void UIBattlePassScroller::OnDestroy() {
    subscription_.Unsubscribe(this);
    paidSubscription_.Unsubscribe(this);
    RecyclingList::OnDestroy();
}

void UIBattlePassScroller::OnNotify(IObservable*, const Scopes&) {
    paid_ = battlepass::PaidOwned();
    const BattlePassSeasonConfig* season = battlepass::CurrentSeason();
    hasSeason_ = season != nullptr;
    season_ = season ? *season : BattlePassSeasonConfig{};
    // Comes last, so that a row updated during the reset already reads the new season and paid
    // flag.
    ResetItems(season_.MaxLevel());
}

std::unique_ptr<RecyclingList::RowHolder> UIBattlePassScroller::CreateViewsHolder(int) {
    platform::GameObject* cell = NewCell();
    if (!cell) return nullptr;
    auto holder = std::make_unique<BattlePassViewHolder>();
    holder->root = platform::Ref<platform::GameObject>(cell);
    return holder;
}

void UIBattlePassScroller::UpdateViewsHolder(RowHolder& holder) {
    auto* row = dynamic_cast<BattlePassViewHolder*>(&holder);
    // Holder indices count from 0: with 30 levels, 0 to 29 are drawn. An index outside the stored
    // season is ignored instead of reading past the level list.
    if (!row || holder.index < 0 || holder.index >= season_.MaxLevel()) return;
    row->SetData(season_.battlePassLevels[static_cast<size_t>(holder.index)], paid_);
}

}  // namespace gatehold
