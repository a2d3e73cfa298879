/*
 * Fills the hero dialog from the inventory and runs its upgrade button. Showing it reduces the
 * hero and the fragment to ids, follows those ids and draws; later reads look the items up again
 * by id, and a change in the inventory redraws the labels. An upgrade is judged and taken by
 * HeroUpgrade. The coin exchange or the result dialog then opens with the 3D preview switched off,
 * and the preview returns when that dialog closes or could not be shown.
 */
#include "progression/cards/HeroDialog.h"

#include "battle/HeroDetail.h"
#include "battle/TargetType.h"
#include "framework/items/CardFragment.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "platform/JsonTypes.h"
#include "platform/Log.h"
#include "presentation/effects/CurrencyParticle.h"
#include "presentation/views/DialogManager.h"
#include "presentation/widgets/UIGreyEffect.h"
#include "progression/CoinExchangeDialog.h"
#include "progression/cards/CardNumbers.h"
#include "progression/cards/HeroUpgrade.h"
#include "progression/cards/UpgradeHeroInfoDialog.h"

namespace gatehold {
namespace {

// A label the layout does not bind is skipped.
void Write(const platform::ObjectRef<platform::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// A step label shown only when the step adds something.
void WriteStep(const platform::ObjectRef<platform::Text>& label, double step, const std::string& text) {
    if (!label) return;
    label->SetText("+" + text);
    // The text is written even when the step is zero or less; only the label's object is hidden,
    // so a later positive step shows it again.
    label->gameObject().SetActive(step > 0);
}

void Show(const platform::ObjectRef<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The order {hero, fragment} is the one OnWillShow reads by position. The cast gives none when the
// manager returned no dialog or one of another type.
HeroDialog* HeroDialog::ShowHero(gatehold::Hero* hero, CardFragment* fragment) {
    auto* manager = DialogManager::Ins();
    if (!manager) return nullptr;
    return dynamic_cast<HeroDialog*>(manager->ShowWithParams(kName, {hero, fragment}));
}

// A negative id means no card and skips the inventory. Looking the hero up by id each time means
// an item no longer in the inventory reads as none, where a stored pointer could dangle. Fragment
// works the same way.
gatehold::Hero* HeroDialog::Hero() const {
    const UserInventory* inventory = heroId_ >= 0 ? UserInventory::Ins() : nullptr;
    return inventory ? inventory->Find<gatehold::Hero>(heroId_) : nullptr;
}

CardFragment* HeroDialog::Fragment() const {
    const UserInventory* inventory = fragmentId_ >= 0 ? UserInventory::Ins() : nullptr;
    return inventory ? inventory->Find<CardFragment>(fragmentId_) : nullptr;
}

void HeroDialog::OnCreated() {
    Dialog::OnCreated();
    // The click handlers hold a Ref and test it before calling in, rather than capturing a bare
    // this.
    platform::Ref<HeroDialog> self(this);
    if (upgradeButton) upgradeButton->onClick.Add([self] {
        if (self) self->Upgrade();
    });
    if (changeHeroButton) changeHeroButton->onClick.Add([self] {
        if (self) self->ShowChangeHeroDialog();
    });
}

void HeroDialog::OnDestroy() {
    // The subscription was made with this object's pointer, so it ends before the object does.
    inventory_.Unsubscribe(this);
    Dialog::OnDestroy();
}

void HeroDialog::OnWillShow(const ViewParams& params) {
    Dialog::OnWillShow(params);
    gatehold::Hero* hero = ParamOr<gatehold::Hero*>(params, 0, nullptr);
    CardFragment* fragment = ParamOr<CardFragment*>(params, 1, nullptr);
    // The hero is filled in first, so a fragment passed alone finds its hero, and the next line
    // then fills in a fragment only when none was given. When both are passed they are kept as
    // they are.
    if (!hero && fragment) hero = fragment->Hero();
    if (hero && !fragment) fragment = CardFragment::Of(*hero);
    heroId_ = hero ? hero->DetailId() : -1;
    fragmentId_ = fragment ? fragment->DetailId() : -1;
    // A missing hero is only logged here; the showing goes on and OnShown closes the dialog again.
    if (!hero)
        platform::Log::Error(std::string("Hero - no hero card to show") +
                             (fragment ? " for the fragments " + std::to_string(fragment->DetailId()) : std::string()));
    // The preview stays off until OnShown turns it on, while the labels are already written before
    // the dialog appears.
    ShowPreview(false);
    Follow();
    UpdateUI();
}

// The old subscription goes first, so a dialog shown again for another card stops hearing about
// the former one. The scopes are the ids as text: hero 12 with fragment 40 follows "12" and "40".
// Without a hero nothing is followed.
void HeroDialog::Follow() {
    inventory_.Unsubscribe(this);
    if (heroId_ < 0) return;
    Scopes scopes{std::to_string(heroId_)};
    if (fragmentId_ >= 0) scopes.push_back(std::to_string(fragmentId_));
    inventory_.Subscribe(UserInventory::Ins(), this, false, scopes);
}

void HeroDialog::OnNotify(IObservable*, const Scopes&) {
    if (heroId_ >= 0) UpdateUI();
}

void HeroDialog::OnShown() {
    Dialog::OnShown();
    // Nothing to show: the card was not found (a fragment whose hero the content lacks).
    if (!Hero()) {
        Hide();
        return;
    }
    ShowPreview(true);
}

void HeroDialog::OnWillHide() {
    Dialog::OnWillHide();
    // From here on inventory changes no longer redraw the labels; the next showing subscribes
    // again through Follow.
    inventory_.Unsubscribe(this);
    ShowPreview(false);
}

// Each switch to shown hands over the hero looked up at that moment, so after an upgrade the
// preview gets the card as it now is.
void HeroDialog::ShowPreview(bool shown) {
    if (!uiHero3D) return;
    uiHero3D->gameObject().SetActive(shown);
    if (shown) uiHero3D->SetHero(Hero());
}

// The check accepts a missing hero and then carries no step, so the upgrade and change-hero
// controls are hidden before the early return. The other labels keep their text in that case.
void HeroDialog::UpdateUI() {
    const gatehold::Hero* hero = Hero();
    const CardFragment* fragment = Fragment();
    const bool owned = hero && hero->Amount() > 0;
    const UpgradeCheck check = HeroUpgrade::Check(hero, fragment);
    const UpClassConfig* step = check.step;
    // This looks at the fragments only. A player short of coins keeps an active button, because
    // pressing it is what opens the coin exchange in Upgrade.
    const bool enough = step && check.fragments >= step->cardRequired;
    const bool upgradable = owned && step;
    Show(upgradeNode, upgradable);
    if (upgradeButton) upgradeButton->gameObject().SetActive(upgradable);
    if (changeHeroButton) changeHeroButton->gameObject().SetActive(owned);
    if (!hero) return;

    Write(nameText, hero->Name());
    if (classText) classText->SetParam(kClassParam, hero->Class());
    if (rarityText) rarityText->SetParamKey(kRarityParam, hero->HeroDetail().GetRarityTerm());
    Write(descriptionText, hero->Description());

    const double attack = hero->GetAttackDamage(1);
    // An attack of zero or less reads "-" instead of a number; the attack gain and the effect
    // values below follow the same rule.
    Write(attackText, attack > 0 ? CardNumbers::Plain(attack) : "-");
    WriteStep(attackAddText, hero->ClassAttk(), CardNumbers::Plain(hero->ClassAttk()));
    Write(attackUpText, hero->UpAttk() > 0 ? CardNumbers::Plain(hero->UpAttk()) : "-");
    Write(attackSpeedText, CardNumbers::Plain(hero->GetAttackSpeed(1)));
    WriteStep(attackSpeedAddText, hero->ClassASPD(), CardNumbers::Plain(hero->ClassASPD()));
    // The chance is held as a fraction: 0.15 is written "15%".
    Write(critChanceText, CardNumbers::Formatted(hero->CritChance(), "0%"));
    Write(targetTypeText, platform::EnumMemberName(hero->TargetType(), std::to_string(static_cast<int>(hero->TargetType()))));

    const std::string effectName = hero->FxName();
    const std::string unit = hero->FxUnit();
    const double effect = hero->GetEffect(1);
    Write(effectNameText, effectName.empty() ? "-" : effectName);
    Write(effectValueText, effect > 0 ? CardNumbers::WithUnit(effect, unit) : "-");
    WriteStep(effectValueAddText, hero->ClassFx(), CardNumbers::WithUnit(hero->ClassFx(), unit));
    Write(effectUpNameText, effectName.empty() ? "-" : effectName + " Up");
    Write(effectUpText, hero->UpFx() > 0 ? CardNumbers::WithUnit(hero->UpFx(), unit) : "-");
    Write(healText, CardNumbers::Plain(hero->GetHeal(1)));
    Write(healUpText, "+" + CardNumbers::Plain(hero->ClassHeal()));
    Write(speedText, CardNumbers::Plain(hero->Speed()));

    if (cardText) {
        // The held count is white when it covers the step and red otherwise: 7 held of 10 gives a
        // red 7 before "/10". Without a step the count is red and is followed by "/-".
        const std::string colour = enough ? "#FFFFFF" : "#FF0000";
        cardText->SetText("<color=" + colour + ">" + std::to_string(check.fragments) + "</color>/" +
                          (step ? std::to_string(step->cardRequired) : std::string("-")));
    }
    // Without a step the price and the critical gain keep their last values; upgradeNode has been
    // hidden above.
    if (step) {
        if (upgradePrice) upgradePrice->SetPriceValue(step->cost);
        Write(upgradeCritText, "+" + std::to_string(step->addCrit) + "%");
    }
    Show(upgradeNotify, upgradable && enough);
    if (upgradeButton) {
        // The button's state and its grey effects come from the same flag, so they cannot
        // disagree.
        upgradeButton->interactable = enough;
        for (UIGreyEffect* grey : upgradeButton->gameObject().GetComponentsInChildren<UIGreyEffect>(true)) grey->SetOn(!enough);
    }
}

// Judges the card afresh instead of relying on what the labels last showed. A coin shortage leads
// to the exchange, another refusal does nothing, and an allowed step is applied and then presented
// in the result dialog.
void HeroDialog::Upgrade() {
    if (!IsShown()) return;
    gatehold::Hero* hero = Hero();
    CardFragment* fragment = Fragment();
    const UpgradeCheck check = HeroUpgrade::Check(hero, fragment);
    platform::Ref<HeroDialog> self(this);
    if (check.refusal == UpgradeRefusal::CoinsShort) {
        ShowPreview(false);
        // A step costing 500 with 320 coins held asks for 180. Closing the exchange only redraws
        // this dialog; the player has to press upgrade again to take the step.
        CoinExchangeDialog* exchange = CoinExchangeDialog::Show(check.CoinsMissing());
        // With no exchange dialog there will be no closing call, so the preview is brought back
        // here.
        if (!exchange) {
            ShowPreview(true);
            return;
        }
        platform::Ref<CoinExchangeDialog> shown(exchange);
        exchange->onClosed = [self, shown] {
            // The exchange dialog is shared: its next showing is someone else's.
            if (shown) shown->onClosed = nullptr;
            if (!self || !self->IsShown()) return;
            self->ShowPreview(true);
            self->UpdateUI();
        };
        return;
    }
    // An allowed check implies a hero but not a fragment: a missing fragment counts as 0 held,
    // which passes a step that requires 0. Both are dereferenced next, so both are tested.
    if (!check.Allowed() || !hero || !fragment) return;
    // After this the hero already carries its new class, so the old numbers for the result dialog
    // can come only from the returned record.
    const std::optional<UpgradeBefore> before = HeroUpgrade::Apply(*hero, *fragment);
    if (!before) return;
    if (upgradeButton && CurrencyParticle::Exists()) CurrencyParticle::PlayCoin(upgradeButton->gameObject().transform);
    ShowPreview(false);
    UpgradeHeroInfoDialog* info = UpgradeHeroInfoDialog::Show(hero, fragment, before->attack, before->attackSpeed, before->heal,
                                                              before->effect, before->crit, before->lastCard, before->cardsSpent);
    // The step is already taken at this point; a result dialog that fails to open costs only the
    // presentation.
    if (!info) {
        ShowPreview(true);
        UpdateUI();
        return;
    }
    platform::Ref<UpgradeHeroInfoDialog> shown(info);
    info->onClosed = [self, shown] {
        if (shown) shown->onClosed = nullptr;
        if (!self || !self->IsShown()) return;
        self->ShowPreview(true);
        self->UpdateUI();
    };
    // The labels take on the new class while the result dialog is still open, and are drawn again
    // when it closes.
    UpdateUI();
}

void HeroDialog::ShowChangeHeroDialog() {
    // Both items are looked up before Hide, and the same pair is then passed on to the next
    // dialog.
    gatehold::Hero* hero = Hero();
    CardFragment* fragment = Fragment();
    Hide();
    if (DialogManager* manager = DialogManager::Ins()) manager->ShowWithParams(kChangeHeroDialog, {hero, fragment});
}

// Lists the same parts that Visit binds, so a new part needs a line in both. The methods above
// still test a part before using it, and a missing one is simply left out.
void HeroDialog::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "uiHero3D", uiHero3D);
    Need(missing, "nameText", nameText);
    Need(missing, "classText", classText);
    Need(missing, "cardText", cardText);
    Need(missing, "rarityText", rarityText);
    Need(missing, "descriptionText", descriptionText);
    Need(missing, "attackText", attackText);
    Need(missing, "attackAddText", attackAddText);
    Need(missing, "attackUpText", attackUpText);
    Need(missing, "attackSpeedText", attackSpeedText);
    Need(missing, "attackSpeedAddText", attackSpeedAddText);
    Need(missing, "critChanceText", critChanceText);
    Need(missing, "targetTypeText", targetTypeText);
    Need(missing, "effectNameText", effectNameText);
    Need(missing, "effectValueText", effectValueText);
    Need(missing, "effectValueAddText", effectValueAddText);
    Need(missing, "effectUpNameText", effectUpNameText);
    Need(missing, "effectUpText", effectUpText);
    Need(missing, "healText", healText);
    Need(missing, "healUpText", healUpText);
    Need(missing, "speedText", speedText);
    Need(missing, "upgradeCritText", upgradeCritText);
    Need(missing, "upgradePrice", upgradePrice);
    Need(missing, "upgradeNode", upgradeNode);
    Need(missing, "upgradeNotify", upgradeNotify);
    Need(missing, "upgradeButton", upgradeButton);
    Need(missing, "changeHeroButton", changeHeroButton);
}

}  // namespace gatehold
