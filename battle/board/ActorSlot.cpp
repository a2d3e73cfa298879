/*
 * Keeps the buffs of one slot and hands them to whichever hero stands there. SetBuffShare folds
 * the shares into a total and passes it to a setter, which stores it, tells the current hero and
 * refreshes the effects. The totals stay when a hero leaves, so AddHero can give them to the next
 * one.
 */
#include "battle/board/ActorSlot.h"

#include "battle/heroes/HeroController.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

namespace {
void Show(const platform::ObjectRef<platform::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void ActorSlot::OnCreated() {
    Show(silenceIcon, false);
    Show(effectBuffSpeed, false);
    Show(effectBuffCritital, false);
}

void ActorSlot::OnEnable() {
    Show(silenceIcon, false);
    Show(hightlightSprite, false);
    aspdMultiplyBuff_ = 0;
    critChanceBuff_ = 0;
    shares_[0].clear();
    shares_[1].clear();
}

void ActorSlot::SetBuffShare(SlotBuff kind, const void* source, float value) {
    auto& shares = shares_[static_cast<int>(kind)];
    // The source's old share goes first, so a repeated call replaces it instead of stacking.
    std::erase_if(shares, [source](const auto& s) { return s.first == source; });
    if (value > 0) shares.emplace_back(source, value);
    // Summed afresh, so no rounding error builds up: with 0.2 and 0.3 stored, dropping 0.2 leaves
    // 0.3.
    float sum = 0;
    for (const auto& [from, share] : shares) sum += share;
    if (kind == SlotBuff::AttackSpeed)
        SetASPDMultiplyBuff(sum);
    else
        SetCritChanceBuff(sum);
}

float ActorSlot::BuffShare(SlotBuff kind, const void* source) const {
    for (const auto& [from, share] : shares_[static_cast<int>(kind)])
        if (from == source) return share;
    return 0;
}

void ActorSlot::ShowEffects() {
    const bool hero = static_cast<bool>(HeroInSlot);
    Show(effectBuffSpeed, hero && aspdMultiplyBuff_ > 0);
    Show(effectBuffCritital, hero && critChanceBuff_ > 0);
}

void ActorSlot::SetASPDMultiplyBuff(float value) {
    aspdMultiplyBuff_ = value;
    // The slot stores the extra part and the hero takes a factor, so 0.5 becomes 1.5 and no buff
    // becomes 1.
    if (HeroController* hero = HeroInSlot.Get()) hero->SetAttackSpeedMultiplyBuff(value + 1);
    ShowEffects();
}

void ActorSlot::SetCritChanceBuff(float value) {
    critChanceBuff_ = value;
    if (HeroController* hero = HeroInSlot.Get()) hero->SetCritChanceBuff(value);
    ShowEffects();
}

void ActorSlot::AddHero(HeroController* hero) {
    // Runs first so that a hero already here loses the slot's attack speed factor; a null hero
    // then leaves the slot empty.
    RemoveHero();
    HeroInSlot = platform::Ref<HeroController>(hero);
    if (hero) {
        hero->SetAttackSpeedMultiplyBuff(aspdMultiplyBuff_ + 1);
        hero->SetCritChanceBuff(critChanceBuff_);
    }
    // The icon follows the hero: one silenced on its old slot stays silenced on this one.
    Show(silenceIcon, hero && hero->Silenced());
    ShowEffects();
}

void ActorSlot::RemoveHero() {
    if (HeroController* hero = HeroInSlot.Get()) hero->SetAttackSpeedMultiplyBuff(1);
    HeroInSlot.Reset();
    Show(silenceIcon, false);
    ShowEffects();
}

void ActorSlot::SetHighlight(bool on) { Show(hightlightSprite, on); }

void ActorSlot::ShowSilence(bool on) { Show(silenceIcon, on); }

}  // namespace gatehold
