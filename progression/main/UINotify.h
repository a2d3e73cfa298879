#pragma once
// A badge that shows while something of its kind can be claimed: a reached achievement's reward
// of one achievement group (the trophy road), a quest or a key reward of one quest group, or a
// battle-pass reward.
//
// The badge is its own object, which it shows and hides; so it follows its block from its creation
// to its destruction, not only while it shows.
#include <array>
#include <cstdint>
#include <utility>

#include "framework/data/IObserver.h"
#include "platform/JsonTypes.h"
#include "platform/engine/Component.h"
#include "presentation/widgets/BlockSubscription.h"

namespace gatehold {

class UINotify : public platform::Component {
    GATEHOLD_TYPE(UINotify)
public:
    enum class NotifyType : int32_t { Achievement = 0, Quest = 1, BattlePass = 2 };

    NotifyType notify = NotifyType::Achievement;
    int32_t achievementGroupId = 0;
    int32_t questGroupId = 0;

    template <class V>
    void Visit(V& v) {
        v("notify", notify);
        v("achievementGroupId", achievementGroupId);
        v("questGroupId", questGroupId);
    }

    // The quest group's scope: whether one of its quests or key rewards can be claimed.
    class QuestGroupObserver : public IObserver {
    public:
        explicit QuestGroupObserver(UINotify& owner) : owner_(owner) {}
        void OnNotify(IObservable* data, const Scopes& scopes) override;

    private:
        UINotify& owner_;
    };
    // The achievement group's scope: whether a reached achievement's reward waits.
    class AchievementGroupObserver : public IObserver {
    public:
        explicit AchievementGroupObserver(UINotify& owner) : owner_(owner) {}
        void OnNotify(IObservable* data, const Scopes& scopes) override;

    private:
        UINotify& owner_;
    };
    // The save block's "Battle Pass" scope: whether a battle-pass reward can be claimed.
    class BattlePassObserver : public IObserver {
    public:
        explicit BattlePassObserver(UINotify& owner) : owner_(owner) {}
        void OnNotify(IObservable* data, const Scopes& scopes) override;

    private:
        UINotify& owner_;
    };

    void Show(bool show);

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    AchievementGroupObserver achievementObserver_{*this};
    QuestGroupObserver questObserver_{*this};
    BattlePassObserver passObserver_{*this};
    BlockSubscription subscription_;
    IObserver* subscribed_ = nullptr;
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::UINotify::NotifyType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::UINotify::NotifyType, const char*>, 3> kValues{
        {{gatehold::UINotify::NotifyType::Achievement, "Achievement"},
         {gatehold::UINotify::NotifyType::Quest, "Quest"},
         {gatehold::UINotify::NotifyType::BattlePass, "BattlePass"}}};
};
}  // namespace gatehold::platform
