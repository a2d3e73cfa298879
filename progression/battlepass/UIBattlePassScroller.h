#pragma once
// The battle-pass ladder on a recycling list: one row per level of the current season, cells only
// for the rows in view. It follows the pass ("Battle Pass" of UserSaveData): every change lays
// the ladder out again at the season's length, with the paid track as owned now. It hears the
// paid track's stat itself as well, so a purchase opens the paid cells whichever listener of the
// stat runs first.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/RecyclingList.h"
#include "presentation/widgets/BlockSubscription.h"
#include "progression/battlepass/BattlePassSeasonConfig.h"
#include "progression/battlepass/UIBattlePassLevel.h"

namespace gatehold {

// A ladder cell's holder: the row on the cell's root.
class BattlePassViewHolder : public RecyclingList::RowHolder {
public:
    platform::Ref<UIBattlePassLevel> level;

    void CollectViews() override;
    void SetData(const BattlePassLevel& row, bool paid);
};

class UIBattlePassScroller : public RecyclingList, public IObserver {
    GATEHOLD_TYPE(UIBattlePassScroller)
public:
    template <class V>
    void Visit(V& v) {
        RecyclingList::Visit(v);
    }

    bool Paid() const { return paid_; }
    // The season laid out; none before the first notification or without a season.
    const BattlePassSeasonConfig* SeasonConfig() const { return hasSeason_ ? &season_ : nullptr; }

    void OnNotify(IObservable* data, const Scopes& scopes) override;

protected:
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<RowHolder> CreateViewsHolder(int index) override;
    void UpdateViewsHolder(RowHolder& holder) override;

private:
    bool paid_ = false;
    // A copy: the asset may be read again while the list lives.
    BattlePassSeasonConfig season_;
    bool hasSeason_ = false;
    BlockSubscription subscription_;
    BlockSubscription paidSubscription_;
};

}  // namespace gatehold
