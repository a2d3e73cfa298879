/*
 * Draws one deck card and turns its two buttons into hub requests. SetData stores the hero type
 * and subscribes, and each notification then looks the entry up again and repaints prices, level
 * and buttons. A level-up press starts a rest held in rest_; while that handle is valid, Redraw
 * leaves the level-up button alone, and the delayed call or a cancel gives control back.
 */
#include "battle/views/UIIngameHero.h"

#include "battle/GameConfig.h"
#include "battle/HeroData.h"
#include "battle/tutorial/TutorialHandler.h"
#include "battle/views/WidgetParts.h"
#include "framework/util/StringExt.h"
#include "presentation/effects/CurrencyParticle.h"
#include "progression/RarityConfig.h"

namespace gatehold {

namespace {
const Scopes kBound{"Gold", "Slot"};
const Scopes kNone{};

void Paint(platform::Text* text, const std::string& value, const platform::Color& color) {
    if (!text) return;
    text->SetText(value);
    text->color = color;
}
}  // namespace

// The empty set makes Resubscribe stop after unsubscribing, so an unbound card stays off the hub
// even when enabled.
const Scopes& UIIngameHero::ObservedScopes() const { return bound_ ? kBound : kNone; }

void UIIngameHero::OnCreated() {
    if (platform::Button* buy = BuyButton()) buy->onClick.Add([this] { OnBuyClicked(); });
    if (platform::Button* levelUp = levelUpButton.Get()) levelUp->onClick.Add([this] { OnLevelUpClicked(); });
}

void UIIngameHero::OnDisable() {
    BrokerWidget::OnDisable();
    CancelLevelUpRest();
}

platform::Button* UIIngameHero::BuyButton() {
    // The search runs once, and a failed one is remembered too.
    if (!buyFound_) {
        buyFound_ = true;
        buy_ = platform::Ref<platform::Button>(gameObject().GetComponentInChildren<platform::Button>(true));
    }
    return buy_.Get();
}

void UIIngameHero::SetData(const HeroData& heroData) {
    // A rest still running belongs to the previous binding and must not act on the new one.
    CancelLevelUpRest();
    heroDetailId_ = heroData.DetailId();
    // Must be set before Resubscribe, which reads it through ObservedScopes. An inactive card
    // subscribes later, in OnEnable.
    bound_ = true;
    // Subscribing again adds nothing twice; it draws the card at once.
    if (IsActiveAndEnabled()) Resubscribe();
}

void UIIngameHero::Unbind() {
    CancelLevelUpRest();
    bound_ = false;
    heroDetailId_ = 0;
    Unsubscribe();
}

HeroData* UIIngameHero::BoundData() const {
    if (!bound_) return nullptr;
    GameManager* manager = GameBroker::Manager();
    CharacterController* board = manager ? hud::LocalBoard(*manager) : nullptr;
    return board ? board->FindDeckData(heroDetailId_) : nullptr;
}

void UIIngameHero::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "border", border);
    Need(missing, "image", image);
    Need(missing, "levelText", levelText);
    Need(missing, "buyCostText", buyCostText);
    Need(missing, "levelUpCostText", levelUpCostText);
    Need(missing, "levelUpButton", levelUpButton);
}

void UIIngameHero::CancelLevelUpRest() {
    if (rest_.Valid()) platform::DelayedCalls::Cancel(rest_);
    // Clearing the handle lets Redraw set the button again; the button itself is not changed here.
    rest_ = {};
}

void UIIngameHero::Redraw(GameManager& manager, const Scopes&) {
    CharacterController* board = hud::LocalBoard(manager);
    HeroData* data = board ? board->FindDeckData(heroDetailId_) : nullptr;
    if (!data) return;
    const int32_t buy = board->GetBuyCost(heroDetailId_);
    const int32_t level = data->Level;
    const int32_t max = data->MaxLevel();
    const int32_t gold = board->Gold;
    const int32_t levelUpPrice = data->LevelUpCost();
    // Kept as a member because the delayed call reads it when the rest ends; redraws during the
    // rest keep it current.
    EnoughMoneyLvlUp = gold >= levelUpPrice;
    if (EnoughMoneyLvlUp && !TutorialHandler::Ended()) TutorialHandler::PreparePlayStep(3, 0);
    const GameConfig* config = GameConfig::Ins();
    if (const RarityConfig* rarity = config ? config->FindRarity(data->Detail.Rarity()) : nullptr)
        if (platform::Image* frame = border.Get()) frame->sprite = rarity->border.path;
    if (platform::Image* icon = image.Get()) icon->sprite = data->Detail.Icon().path;
    // Buying needs both gold and a free slot, while the price colour below follows gold alone:
    // with 100 gold, a cost of 80 and no slot, the button is off but the price stays white.
    if (platform::Button* buyButton = BuyButton()) buyButton->interactable = gold >= buy && board->SlotAvailable();
    Paint(buyCostText.Get(), std::to_string(buy), gold < buy ? hud::kRed : platform::Color::White());
    const bool atMax = level >= max;
    if (atMax) {
        const std::string maxText = StringExt::ToLocalized("TXT_MAX");
        Paint(levelText.Get(), maxText, hud::kYellow);
        Paint(levelUpCostText.Get(), maxText, hud::kYellow);
    } else {
        Paint(levelText.Get(), "Lvl. " + std::to_string(level), platform::Color::White());
        Paint(levelUpCostText.Get(), std::to_string(levelUpPrice), EnoughMoneyLvlUp ? platform::Color::White() : hud::kRed);
    }
    // A button resting after a press stays off until its rest is over.
    if (platform::Button* levelUp = levelUpButton.Get(); levelUp && !rest_.Valid())
        levelUp->interactable = !atMax && EnoughMoneyLvlUp;
}

void UIIngameHero::OnBuyClicked() {
    if (!bound_) return;
    GameBroker::BuyHero(heroDetailId_);
    if (platform::Button* buy = BuyButton()) CurrencyParticle::PlayEnergy(buy->transform());
}

void UIIngameHero::OnLevelUpClicked() {
    if (!bound_) return;
    if (!TutorialHandler::Ended()) TutorialHandler::CancelStep(3, true);
    platform::Button* levelUp = levelUpButton.Get();
    if (levelUp) CurrencyParticle::PlayEnergy(levelUp->transform());
    GameBroker::LevelUpHero(heroDetailId_);
    if (!levelUp) return;
    // Switched off after the level-up request, so a redraw set off by that request cannot leave
    // the button on.
    levelUp->interactable = false;
    CancelLevelUpRest();
    rest_ = platform::DelayedCalls::After(&gameObject(), kLevelUpRest, [this] {
        // Cleared first, since the call has fired and later redraws must control the button again.
        rest_ = {};
        // Looked up anew because the deck may have changed during the rest; without an entry the
        // button stays off.
        const HeroData* data = BoundData();
        if (platform::Button* button = levelUpButton.Get())
            button->interactable = data && EnoughMoneyLvlUp && data->Level < data->MaxLevel();
    });
}

}  // namespace gatehold
