/*
 * Plays a timed sequence from values handed over at show time. OnWillShow unpacks them, draws the
 * starting state and schedules PlayCard, ShowNodes and the close button; ShowNodes then schedules
 * one more delay for each stat. Delays belong to executer_ and tweens are tagged with this
 * dialog's game object, so Stop can end both when the dialog hides or is shown again. Hero and
 * fragment are held as ids and looked up again when a step needs them.
 */
#include "progression/cards/UpgradeHeroInfoDialog.h"

#include <cmath>

#include "battle/GameConfig.h"
#include "framework/data/UserProperty.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "platform/engine/Tween.h"
#include "presentation/views/DialogManager.h"
#include "progression/cards/CardNumbers.h"
#include "progression/cards/HeroUpgrade.h"

namespace gatehold {
namespace {

// Rounds to the nearest whole number, halves away from zero: 12.5 becomes "13".
std::string Whole(double value) { return std::to_string(static_cast<int64_t>(std::llround(value))); }

void Shown(const platform::ObjectRef<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The braces fix the positions 0 to 8 that OnWillShow reads back, so order and types must change
// in both places. The cast gives null when the manager returned nothing or a view of another
// class.
UpgradeHeroInfoDialog* UpgradeHeroInfoDialog::Show(gatehold::Hero* hero, gatehold::CardFragment* fragment, double oldAttk,
                                                   double oldAttkSpd, double oldHp, double oldEffect, int32_t oldCrit,
                                                   int64_t lastCard, int64_t lastMaxCard) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<UpgradeHeroInfoDialog*>(manager->ShowWithParams(
        kName, {hero, fragment, oldAttk, oldAttkSpd, oldHp, oldEffect, oldCrit, lastCard, lastMaxCard}));
}

// Steps run some time after the show, so callers must accept null: the id is -1, or the inventory
// no longer holds the hero.
gatehold::Hero* UpgradeHeroInfoDialog::Hero() const {
    const UserInventory* inventory = heroId_ >= 0 ? UserInventory::Ins() : nullptr;
    return inventory ? inventory->Find<gatehold::Hero>(heroId_) : nullptr;
}

gatehold::CardFragment* UpgradeHeroInfoDialog::CardFragment() const {
    const UserInventory* inventory = fragmentId_ >= 0 ? UserInventory::Ins() : nullptr;
    return inventory ? inventory->Find<gatehold::CardFragment>(fragmentId_) : nullptr;
}

void UpgradeHeroInfoDialog::OnCreated() {
    Dialog::OnCreated();
    executer_.Bind(&gameObject());
    platform::Ref<UpgradeHeroInfoDialog> self(this);
    if (closeButton) closeButton->onClick.Add([self] {
        if (self) self->Hide();
    });
}

// Cancelling the delays keeps new tweens from starting, and KillAll reaches the running ones by
// their target. A tween started without SetTarget(&gameObject()) would be missed.
void UpgradeHeroInfoDialog::Stop() {
    executer_.CancelAll();
    platform::Tweens::KillAll(&gameObject());
}

void UpgradeHeroInfoDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    Stop();
    gatehold::Hero* hero = ParamOr<gatehold::Hero*>(params, 0, nullptr);
    gatehold::CardFragment* fragment = ParamOr<gatehold::CardFragment*>(params, 1, nullptr);
    heroId_ = hero ? hero->DetailId() : -1;
    fragmentId_ = fragment ? fragment->DetailId() : -1;
    OldAttk = ParamOr<double>(params, 2, 0);
    OldAttkSpd = ParamOr<double>(params, 3, 0);
    OldHp = ParamOr<double>(params, 4, 0);
    OldEffect = ParamOr<double>(params, 5, 0);
    OldCrit = ParamOr<int32_t>(params, 6, 0);
    LastCard = ParamOr<int64_t>(params, 7, 0);
    LastMaxCard = ParamOr<int64_t>(params, 8, 0);

    if (closeButton) closeButton->gameObject().SetActive(false);
    for (const auto* group : {&attackGroup, &attackSpeedGroup, &healGroup, &effectGroup, &critGroup}) Shown(*group, false);
    if (!hero) return;
    if (nameText) nameText->SetText(hero->Name());
    if (uiHero3D) {
        uiHero3D->gameObject().SetActive(true);
        uiHero3D->SetHero(hero);
    }
    // The bar starts full, at the cost of the step just taken: a cost of 20 reads "20/20".
    const int64_t spent = LastMaxCard;
    if (cardText) cardText->SetText(std::to_string(spent) + "/" + std::to_string(spent));
    if (cardProgress) cardProgress->SetPercent(1);
    // The class before the step until the bar has run down.
    if (classText) classText->SetParam("class", hero->Class() - 1);
    if (rarityText) rarityText->SetParamKey("rarity", hero->HeroDetail().GetRarityTerm());
    if (effectNameText) effectNameText->SetText(hero->FxName());

    const double d = animDuration;
    executer_.DelayRealtime(kCardDelay, [this] { PlayCard(); });
    executer_.DelayRealtime(kStatsDelay, [this] { ShowNodes(); });
    // With animDuration 0.5, a hero with a class effect gets the close button after 4 * 0.5 + 2.0
    // = 4.0 seconds, one without after 3 * 0.5 + 2.0 = 3.5.
    const double steps = hero->ClassFx() > 0 ? 4 : 3;
    executer_.DelayRealtime(steps * d + kStatsDelay, [this] {
        if (closeButton) closeButton->gameObject().SetActive(true);
    });
}

void UpgradeHeroInfoDialog::OnWillHide() {
    Dialog::OnWillHide();
    Stop();
}

void UpgradeHeroInfoDialog::PlaySfx() {
    if (sfx) sfx->Play();
}

void UpgradeHeroInfoDialog::Pulse(platform::GameObject& object) {
    platform::Transform& transform = object.transform;
    // The present scale is taken as the one to return to. From 1, with animScale 1.2 and
    // animDuration 0.5, the object grows to 1.2 in 0.25 seconds and shrinks back in another 0.25.
    const platform::Vector3 rest = transform.LocalScale();
    const platform::Vector3 big{rest.x * animScale, rest.y * animScale, rest.z * animScale};
    const double half = animDuration / 2;
    platform::Ref<platform::GameObject> target(&object);
    platform::Tweens::Scale(transform, big, half)
        ->SetUpdate(true)
        ->SetTarget(&gameObject())
        ->OnComplete([this, target, rest, half] {
            if (target) platform::Tweens::Scale(target->transform, rest, half)->SetUpdate(true)->SetTarget(&gameObject());
        });
}

void UpgradeHeroInfoDialog::PlayCard() {
    const double total = static_cast<double>(LastMaxCard);
    const std::string of = "/" + std::to_string(LastMaxCard);
    // One value drives both text and bar, so they stay in step: with 20 spent, halfway reads
    // "10/20" at 0.5. A total of 0 sets the bar to 0 instead of dividing by it.
    platform::Tweens::Value(static_cast<float>(total), 0, animDuration, [this, total, of](float v) {
        if (cardText) cardText->SetText(Whole(v) + of);
        if (cardProgress) cardProgress->SetPercent(total > 0 ? static_cast<float>(v / total) : 0);
    })
        ->SetEase(platform::Ease::Linear)
        ->SetUpdate(true)
        ->SetTarget(&gameObject())
        ->OnComplete([this] {
            const gatehold::Hero* hero = Hero();
            if (!hero) return;
            const gatehold::CardFragment* fragment = CardFragment();
            // The text now switches from cards spent to cards owned against the next step, such as
            // "3/50". A missing fragment counts as 0, and no next step reads "-".
            const UpClassConfig* next = HeroUpgrade::NextStep(*hero);
            if (cardText)
                cardText->SetText(std::to_string(fragment ? fragment->Amount() : 0) + "/" +
                                  (next ? std::to_string(next->cardRequired) : std::string("-")));
            if (classText) {
                classText->SetParam("class", hero->Class());
                Pulse(classText->gameObject());
            }
            if (levelUpImage) Pulse(*levelUpImage);
            PlaySfx();
        });
}

void UpgradeHeroInfoDialog::ShowNodes() {
    const gatehold::Hero* hero = Hero();
    if (!hero) return;
    // Each node starts one animDuration after the one before, as that one's count ends: at 0.5 the
    // delays are 0, 0.5, 1.0, 1.5 and 2.0 seconds from this call.
    const double d = animDuration;
    const Format whole = [](double v) { return CardNumbers::Formatted(v, "0"); };
    const Format twoPlaces = [](double v) { return CardNumbers::Formatted(v, "0.00"); };
    const std::string unit = hero->FxUnit();
    const Format effect = [unit](double v) { return CardNumbers::WithUnit(v, unit); };
    ShowNode(attackGroup, attackText, attackAddText, whole, OldAttk, hero->GetAttackDamage(1), d, 0, "");
    ShowNode(attackSpeedGroup, attackSpeedText, attackSpeedAddText, twoPlaces, OldAttkSpd, hero->GetAttackSpeed(1), d, d, "");
    ShowNode(healGroup, healText, healAddText, whole, OldHp, hero->GetHeal(1), d, 2 * d, "");
    // Without an old effect the node is skipped and critical damage moves up into its slot, at 3 *
    // d instead of 4 * d.
    const bool hasEffect = OldEffect > 0;
    if (hasEffect) ShowNode(effectGroup, effectText, effectAddText, effect, OldEffect, hero->GetEffect(1), d, 3 * d, "");
    ShowNode(critGroup, critText, critAddText, whole, OldCrit, UserProperty::CritDmg().AsInt(), d, hasEffect ? 4 * d : 3 * d, "%");
}

void UpgradeHeroInfoDialog::ShowNode(const platform::ObjectRef<platform::GameObject>& group,
                                     const platform::ObjectRef<platform::Text>& value,
                                     const platform::ObjectRef<platform::Text>& increase, const Format& format, double from,
                                     double to, double duration, double delay, const std::string& suffix) {
    if (increase) increase->gameObject().SetActive(false);
    const double diff = to - from;
    // With no increase, the old value just appears at its turn, without sound, pulse or plus text.
    // Written as !(diff > 0), the test also sends NaN down this path.
    if (!(diff > 0)) {
        executer_.DelayRealtime(delay, [group, value, format, from, suffix] {
            Shown(group, true);
            if (value) value->SetText(format(from) + suffix);
        });
        return;
    }
    // The parameters are captured by copy because they are references, some to temporaries or to
    // locals of ShowNodes, which are gone when the delay fires.
    executer_.DelayRealtime(delay, [this, group, value, increase, format, from, to, duration, diff, suffix] {
        Shown(group, true);
        PlaySfx();
        if (value) {
            value->SetText(format(from) + suffix);
            Pulse(value->gameObject());
        }
        platform::Tweens::Value(static_cast<float>(from), static_cast<float>(to), duration,
                                [value, format, suffix](float v) {
                                    if (value) value->SetText(format(v) + suffix);
                                })
            ->SetEase(platform::Ease::Linear)
            ->SetUpdate(true)
            ->SetTarget(&gameObject())
            ->OnComplete([value, increase, format, to, diff, suffix] {
                // The count runs in float, so the end is written again from the double. From 100
                // to 112 this leaves "112" and shows "+12"; critical damage from 150 to 155 shows
                // "+5%".
                if (value) value->SetText(format(to) + suffix);
                if (increase) {
                    increase->SetText("+" + format(diff) + suffix);
                    increase->gameObject().SetActive(true);
                }
            });
    });
}

// sfx is not listed: PlaySfx does nothing without it, so the dialog can run silent.
void UpgradeHeroInfoDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "attackGroup", attackGroup);
    Need(missing, "attackText", attackText);
    Need(missing, "attackAddText", attackAddText);
    Need(missing, "attackSpeedGroup", attackSpeedGroup);
    Need(missing, "attackSpeedText", attackSpeedText);
    Need(missing, "attackSpeedAddText", attackSpeedAddText);
    Need(missing, "healGroup", healGroup);
    Need(missing, "healText", healText);
    Need(missing, "healAddText", healAddText);
    Need(missing, "effectGroup", effectGroup);
    Need(missing, "effectText", effectText);
    Need(missing, "effectAddText", effectAddText);
    Need(missing, "critGroup", critGroup);
    Need(missing, "critText", critText);
    Need(missing, "critAddText", critAddText);
    Need(missing, "cardProgress", cardProgress);
    Need(missing, "cardText", cardText);
    Need(missing, "nameText", nameText);
    Need(missing, "classText", classText);
    Need(missing, "rarityText", rarityText);
    Need(missing, "effectNameText", effectNameText);
    Need(missing, "levelUpImage", levelUpImage);
    Need(missing, "closeButton", closeButton);
    Need(missing, "uiHero3D", uiHero3D);
}

}  // namespace gatehold
