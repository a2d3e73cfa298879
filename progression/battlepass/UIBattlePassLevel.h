#pragma once
// One row of the battle-pass ladder: its level and its two reward cells, the free one and the
// paid one. A passed row unlocks its free reward, and its paid reward for an owner of the paid
// track; a cell's claim button takes its reward in one write with the quest it counts for, and
// the row shows the result at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/EventHook.h"
#include "progression/battlepass/BattlePassSeasonConfig.h"
#include "progression/battlepass/UIBattlePassReward.h"

namespace gatehold {

class UIBattlePassLevel : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIBattlePassLevel)
public:
    platform::ObjectRef<platform::Text> levelText;
    platform::ObjectRef<UIBattlePassReward> battlePassReward;
    platform::ObjectRef<UIBattlePassReward> battlePassPaidReward;

    template <class V>
    void Visit(V& v) {
        v("levelText", levelText);
        v("battlePassReward", battlePassReward);
        v("battlePassPaidReward", battlePassPaidReward);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // The row shown; none before SetData.
    const BattlePassLevel* Row() const { return hasRow_ ? &row_ : nullptr; }
    void SetBattlePassLevel(const BattlePassLevel& row);

    void SetData(const BattlePassLevel& row, bool paid) { UpdateUI(row, paid); }
    // Shows the row as the player's pass has it, `paid` telling whether the paid track is owned.
    void UpdateUI(const BattlePassLevel& row, bool paid);

    // The claim buttons: take the free or the paid reward of the row shown when it waits to be
    // taken, then show the row again. Nothing for a reward that does not wait.
    void OnClaimedReward() { Claim(false); }
    void OnClaimedPaidReward() { Claim(true); }

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void Claim(bool paid);

    BattlePassLevel row_;
    bool hasRow_ = false;
    EventHook<&platform::Button::onClick> freeClick_;
    EventHook<&platform::Button::onClick> paidClick_;
};

}  // namespace gatehold
