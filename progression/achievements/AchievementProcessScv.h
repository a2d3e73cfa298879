#pragma once
// The trophy road: one row per achievement of one achievement group, in a recycling list, each
// row a threshold with its bar and its two reward cells. The road shows a trophy count
// (`SetTrophy`, centring the row it lies in) and animates from it to another
// (`PlayProgressAnim`, 100 trophies a second). It follows the player's "Vip" stat (the VIP offer
// node shows while it is 0, and the VIP membership dialog closes once it is 1) and the group's
// claims: a group whose list changed length is laid out again at its new length.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Tween.h"
#include "presentation/views/RecyclingList.h"
#include "presentation/widgets/BlockSubscription.h"
#include "progression/achievements/AchievementGiftSlot.h"
#include "progression/achievements/AchievementGroupId.h"

namespace gatehold {

class Achievement;

// A road row's holder: the row cell on the cell's root.
class AchievementItemViewHolder : public RecyclingList::RowHolder {
public:
    platform::Ref<AchievementGiftSlot> slot;

    void CollectViews() override;
    // Binds the cell, the best count ("Max Trophy") as its second fill.
    void SetData(Achievement* achievement, int32_t startValue, int32_t trophy);
};

class AchievementProcessScv : public RecyclingList {
    GATEHOLD_TYPE(AchievementProcessScv)
public:
    // Trophies a second of the progress animation.
    static constexpr double kTrophiesPerSecond = 100;
    // How long the road glides to the row it centres on.
    static constexpr float kFocusSeconds = 0.1f;

    AchievementGroupId groupId;
    // Shown while the player has no VIP; optional.
    platform::ObjectRef<platform::GameObject> vipNode;

    template <class V>
    void Visit(V& v) {
        RecyclingList::Visit(v);
        v("groupId", groupId);
        v("vipNode", vipNode);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    // Shows the road at that count and centres it on the row the count lies in.
    void SetTrophy(int32_t trophy);
    // Animates the bars from the count shown to `toTrophy`, then calls `onDone`; at once, without
    // animating, when either end's row has no cell on screen.
    void PlayProgressAnim(int32_t toTrophy, std::function<void()> onDone);
    void ShowVipMemberShipDialog();

    // The first achievement whose threshold is at least the count (a count on a threshold
    // belongs to that row), else the last; none for an empty road.
    Achievement* FindAchievement(int32_t trophy) const;
    // Its row; -1 for an empty road.
    int FindAchievementIndex(int32_t trophy) const;
    // Its row's cell when the row shows; none otherwise.
    AchievementGiftSlot* FindSlot(int32_t trophy);

    const std::vector<Achievement*>& Achievements() const { return achievements_; }
    int FocusIndex() const { return focusIndex_; }
    int32_t CurrentTrophy() const { return currentTrophy_; }
    // The cell last bound while the count shown lay inside its row (a count on a threshold lies
    // in the next row); none when no such cell shows that row any more.
    AchievementGiftSlot* CurrentSlot() const;
    // Whether a progress animation runs.
    bool Animating() const { return !tweens_.empty(); }

    // A row's threshold; 0 past the ends.
    int32_t ThresholdAt(int index) const;

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<RowHolder> CreateViewsHolder(int index) override;
    void UpdateViewsHolder(RowHolder& holder) override;

private:
    class VipObserver : public IObserver {
    public:
        explicit VipObserver(AchievementProcessScv& owner) : owner_(owner) {}
        void OnNotify(IObservable* data, const Scopes& scopes) override;

    private:
        AchievementProcessScv& owner_;
    };
    class GroupObserver : public IObserver {
    public:
        explicit GroupObserver(AchievementProcessScv& owner) : owner_(owner) {}
        void OnNotify(IObservable* data, const Scopes& scopes) override;

    private:
        AchievementProcessScv& owner_;
    };

    void OnVip();
    // Takes the group's list again; a list of another length resets the rows.
    void OnGroupChanged();
    void TakeList();
    // Runs the count from `from` to `to` on the cell, then `then`.
    void RunCount(AchievementGiftSlot& slot, int32_t from, int32_t to, bool linear, std::function<void()> then);
    void StopAnimation();

    std::vector<Achievement*> achievements_;
    int focusIndex_ = -1;
    int32_t currentTrophy_ = -1;
    platform::Ref<AchievementGiftSlot> currentSlot_;
    bool started_ = false;
    uint64_t animation_ = 0;
    std::vector<platform::Tween::Ptr> tweens_;

    VipObserver vipObserver_{*this};
    GroupObserver groupObserver_{*this};
    BlockSubscription vipSubscription_;
    BlockSubscription groupSubscription_;
};

}  // namespace gatehold
