#pragma once
// One place on a board for a hero. The slot passes the buffs it receives from neighbouring
// abilities on to the hero standing on it.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/JsonRange.h"
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold {

class HeroController;

// The two buffs a slot passes on to its hero.
enum class SlotBuff { AttackSpeed, CritChance };

class ActorSlot : public platform::Component {
    GATEHOLD_TYPE(ActorSlot)
public:
    // The slot's number in the match record: one byte.
    int32_t id = 0;
    platform::ObjectRef<platform::GameObject> hightlightSprite;
    platform::ObjectRef<platform::GameObject> silenceIcon;
    platform::ObjectRef<platform::GameObject> effectBuffSpeed;
    platform::ObjectRef<platform::GameObject> effectBuffCritital;
    std::vector<platform::ObjectRef<ActorSlot>> neightbours;

    template <class V>
    void Visit(V& v) {
        platform::VisitInRange(v, "id", id, 0, 255);
        v("hightlightSprite", hightlightSprite);
        v("silenceIcon", silenceIcon);
        v("effectBuffSpeed", effectBuffSpeed);
        v("effectBuffCritital", effectBuffCritital);
        v("neightbours", neightbours);
    }

    platform::Ref<HeroController> HeroInSlot;

    float ASPDMultiplyBuff() const { return aspdMultiplyBuff_; }
    void SetASPDMultiplyBuff(float value);
    float CritChanceBuff() const { return critChanceBuff_; }
    void SetCritChanceBuff(float value);

    // Each ability's share of one of the slot's buffs, kept apart, the buff being their sum: a
    // share taken away (0) or changed takes exactly itself off, whatever the others did meanwhile.
    void SetBuffShare(SlotBuff kind, const void* source, float value);
    float BuffShare(SlotBuff kind, const void* source) const;

    void AddHero(HeroController* hero);
    void RemoveHero();
    void SetHighlight(bool on);
    // The silence icon of a silenced hero on the slot.
    void ShowSilence(bool on);

protected:
    void OnCreated() override;
    void OnEnable() override;

private:
    void ShowEffects();
    float aspdMultiplyBuff_ = 0;
    float critChanceBuff_ = 0;
    std::vector<std::pair<const void*, float>> shares_[2];
};

}  // namespace gatehold
