/*
 * Runs one spin from the button press to the prize. Spin settles the cell, the price and whether a
 * video is due, then hands over to Turn, at once or from the video's answer; the tween's end leads
 * to OnSpinDone, which takes the price, grants the prize and starts the timers. The flags spining_
 * and adPending_ keep a second spin out and hold UpdateUI back until the first is over. Enabling
 * the wheel subscribes it to its currencies and timers, whose changes lead back to UpdateUI;
 * disabling it undoes that and ends a running turn.
 */
#include "progression/spin/UISpinController.h"

#include <algorithm>
#include <numeric>

#include "framework/items/Currency.h"
#include "framework/items/UserCurrency.h"
#include "framework/rewards/RewardHandler.h"
#include "framework/time/UserTimer.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/engine/GameObject.h"
#include "progression/spin/SpinSetting.h"
#include "progression/spin/UISpinItem.h"

namespace gatehold {
namespace {

Timer* FindTimer(int32_t timerId) {
    if (timerId == SpinConfig::kNoTimer) return nullptr;
    UserTimer* timers = UserTimer::Ins();
    return timers ? timers->FindOrCreate(timerId) : nullptr;
}

Currency* Wallet(const PriceConfig& price) {
    UserCurrency* currencies = UserCurrency::Ins();
    return currencies ? currencies->Get(price.currencyId) : nullptr;
}

bool Covers(const PriceConfig& price) {
    // A price of 0 or below is covered before the wallet is looked up, so it needs neither a
    // currency nor a balance.
    if (price.value <= 0) return true;
    const Currency* wallet = Wallet(price);
    return wallet && wallet->Value() >= static_cast<double>(price.value);
}

// Starts the timer's period; a running expandable timer is lengthened, any other running one
// left as it is.
void Restart(Timer* timer) {
    if (!timer) return;
    // A timer saved as started whose end has passed would refuse to start again.
    timer->CheckEnd();
    timer->Start();
}

}  // namespace

void UISpinController::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "spinButton", spinButton);
}

const SpinConfig* UISpinController::Config() const {
    const SpinSetting* setting = SpinSetting::Ins();
    return setting ? setting->Find(spinId) : nullptr;
}

Timer* UISpinController::FreeTimer() const {
    const SpinConfig* config = Config();
    return config ? FindTimer(config->freeSpinTimer) : nullptr;
}

Timer* UISpinController::PremiumTimer() const {
    const SpinConfig* config = Config();
    return config ? FindTimer(config->premiumSpinTimer) : nullptr;
}

bool UISpinController::IsRunning(const Timer* timer) { return timer && timer->Started() && !timer->Finished(); }

std::vector<UISpinItem*> UISpinController::SpinItems() const {
    std::vector<UISpinItem*> cells;
    for (const auto& cell : spinItems_)
        if (cell) cells.push_back(cell.Get());
    return cells;
}

void UISpinController::AddSpinItem(UISpinItem& cell) {
    for (const auto& listed : spinItems_)
        if (listed.Get() == &cell) return;
    spinItems_.emplace_back(&cell);
}

std::optional<size_t> UISpinController::PickByWeight(const std::vector<int32_t>& weights, float r) {
    if (weights.empty()) return std::nullopt;
    std::vector<size_t> order(weights.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto weight = [&](size_t i) { return std::max<int64_t>(0, weights[i]); };
    // With weights 50, 10 and 40 the order is 1, 2, 0 and the running sums are 10, 50 and 100; a
    // draw of 45 is not below 10 but is below 50, so index 2 wins.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return weight(a) < weight(b); });
    int64_t sum = 0;
    for (size_t i : order) {
        sum += weight(i);
        // The comparison is strict, so that a prize of weight 0 does not win on a draw of 0 while
        // another has a weight.
        if (static_cast<double>(r) < static_cast<double>(sum)) return i;
    }
    return order.front();
}

float UISpinController::TargetAngle(bool cursorTurns, float cellAngle, float padding, float current, float turns) {
    const float whole = turns * 360;
    if (cursorTurns) return -(whole - (cellAngle + padding) - current);
    // Turning the wheel carries the cell along, so the cell ends at minus the padding. With the
    // wheel at 30, the cell at 90, a padding of 5 and 10 turns the target is -(90 + 5 + 3600 - 30)
    // = -3665; the cell sits 60 ahead of the wheel and ends at -3605, which is -5.
    return -(cellAngle + padding + whole - current);
}

UISpinItem* UISpinController::CalculateSelectedItem() const {
    // Cells and weights grow together, so the index PickByWeight returns also finds the cell; a
    // cell without a prize enters neither list.
    std::vector<UISpinItem*> cells;
    std::vector<int32_t> weights;
    for (UISpinItem* cell : SpinItems()) {
        const SpinItemConfig* prize = cell->Config();
        if (!prize) continue;
        cells.push_back(cell);
        weights.push_back(prize->ratio);
    }
    if (cells.empty()) return nullptr;
    int64_t total = 0;
    // Negative weights count as 0 here as in PickByWeight, so the draw's range matches the sum
    // walked there.
    for (int32_t w : weights) total += std::max(0, w);
    const float r = platform::Random::Default().Range(0.0f, static_cast<float>(total));
    const auto picked = PickByWeight(weights, r);
    return picked ? cells[*picked] : nullptr;
}

void UISpinController::Spin(UISpinItem* selectedItem) {
    if (spining_ || adPending_) return;
    const SpinConfig* config = Config();
    if (!config) return;
    UISpinItem* cell = selectedItem ? selectedItem : CalculateSelectedItem();
    if (!cell || !cell->Config()) {
        platform::Log::Error("UISpinController: the wheel " + std::to_string(spinId) + " has no prize cell to spin to");
        return;
    }
    if (!config->watchAd) {
        const bool premium = IsRunning(PremiumTimer());
        const PriceConfig& cost = premium ? config->premiumCost : config->cost;
        // A spin the balance does not cover takes nothing and does not turn.
        if (!Covers(cost)) return;
        // Price and premium state are fixed now: a premium period that ends during the turn
        // changes neither what OnSpinDone takes nor whether the prize is multiplied.
        isPremiumSpin_ = premium;
        watchAdSpin_ = false;
        pendingPrice_ = cost;
        Turn(*cell);
        return;
    }
    isPremiumSpin_ = false;
    pendingPrice_.reset();
    watchAdSpin_ = IsRunning(FreeTimer());
    if (!watchAdSpin_) {
        Turn(*cell);
        return;
    }
    if (!onRequestAd) {
        // A free spin during the cooldown must be paid for with a video, and nobody shows one.
        platform::Log::Warning("UISpinController: the wheel " + std::to_string(spinId) +
                               " has no host for its videos; the ad spin is refused");
        watchAdSpin_ = false;
        return;
    }
    // Set before the host is called, since the answer may come within the call, as RequestAd's
    // does without an ads manager, and an answer with this flag down is ignored.
    adPending_ = true;
    selected_ = platform::Ref<UISpinItem>(cell);
    ShowButtons(false, false);
    platform::Ref<UISpinController> self(this);
    platform::Ref<UISpinItem> target(cell);
    onRequestAd([self, target](bool rewarded) {
        UISpinController* wheel = self.Get();
        if (!wheel || !wheel->adPending_) return;
        // Cleared first, as UpdateUI and a further answer both go by it: the one to show the
        // buttons again, the other to be ignored.
        wheel->adPending_ = false;
        if (!rewarded || !target) {
            wheel->watchAdSpin_ = false;
            wheel->UpdateUI();
            return;
        }
        // A wheel closed while the video showed grants what the video paid for at once.
        if (wheel->IsActiveAndEnabled())
            wheel->Turn(*target.Get());
        else
            wheel->OnSpinDone(target.Get());
    });
}

void UISpinController::Turn(UISpinItem& cell) {
    selected_ = platform::Ref<UISpinItem>(&cell);
    ShowButtons(false, false);
    spining_ = true;
    if (platform::AudioSource* sfx = spinSfx.Get()) sfx->Play();
    platform::Transform* turning = &gameObject().transform;
    if (spinCursor && cursor) turning = &cursor->gameObject().transform;
    const float padding = anglePadding > 0 ? platform::Random::Default().Range(-anglePadding, anglePadding) : 0.0f;
    const float target =
        TargetAngle(spinCursor, cell.gameObject().transform.EulerAngles().z, padding, turning->EulerAngles().z, round);
    onStart.Invoke();
    const bool bySpeed = angleSpeed > 0;
    platform::Ref<UISpinController> self(this);
    platform::Ref<UISpinItem> prize(&cell);
    // When speed-based, the third argument is degrees a second rather than seconds: 3600 degrees
    // at 750 take 4.8 seconds.
    rotation_ = platform::Tweens::RotateZ(*turning, target, bySpeed ? angleSpeed : kNominalSeconds, true)
                    ->SetSpeedBased(bySpeed)
                    ->SetEase(platform::Ease::InOutExpo)
                    ->SetUpdate(true)
                    ->OnComplete([self, prize] {
                        if (UISpinController* wheel = self.Get()) wheel->OnSpinDone(prize.Get());
                    });
}

void UISpinController::OnSpinDone(UISpinItem* cell) {
    // An ad spin settled without a turn has only watchAdSpin_ set. Both flags are down by the end,
    // so a second call finds nothing to grant.
    if (!spining_ && !watchAdSpin_) return;
    spining_ = false;
    rotation_.reset();
    const SpinConfig* config = Config();
    const SpinItemConfig* prize = cell ? cell->Config() : nullptr;
    {
        // The price, the prize and the timers it starts go out together: a kill leaves the
        // spin whole or not made.
        LocalData::WriteTogether together;
        // The balance was checked at the start but nothing was set aside, so it may have been
        // spent during the turn; a spin without a price stays paid.
        bool paid = true;
        if (pendingPrice_ && pendingPrice_->value > 0) {
            Currency* wallet = Wallet(*pendingPrice_);
            paid = wallet && wallet->Value() >= static_cast<double>(pendingPrice_->value);
            if (paid)
                wallet->AddValue(-static_cast<double>(pendingPrice_->value), true, UnitApplyType::Single);
            else
                platform::Log::Warning("UISpinController: the balance fell below " + pendingPrice_->ToString() +
                                       " during the turn; the spin grants nothing");
        }
        // A void spin starts no period either: it was not made.
        if (paid) {
            if (prize) RewardHandler::Apply(prize->reward, isPremiumSpin_ && config ? config->Multiplier() : 1);
            // Only a free spin starts the cooldown; one paid with a video leaves the running
            // cooldown as it is, even when the timer is expandable.
            if (config && config->watchAd && !watchAdSpin_) Restart(FreeTimer());
            // On a wheel with a premium timer, a spin at the normal price thus opens the premium
            // period for the next one; its own multiplier was settled at its start.
            if (config) Restart(PremiumTimer());
            if (UserTimer* timers = UserTimer::Ins()) timers->Save();
        }
    }
    pendingPrice_.reset();
    if (platform::AudioSource* sfx = spinSfx.Get()) sfx->Stop();
    if (cell && onEnded) onEnded(*cell);
    onStop.Invoke();
    watchAdSpin_ = false;
    UpdateUI();
    platform::Log::Info("Selectd item: " + (prize ? prize->name : std::string("none")));
}

void UISpinController::ShowButtons(bool spinShown, bool adShown) {
    if (platform::Button* button = spinButton.Get()) button->gameObject().SetActive(spinShown);
    if (platform::Button* button = adButton.Get()) button->gameObject().SetActive(adShown);
}

void UISpinController::UpdateUI() {
    // A timer's end or a balance change during a turn or a video is skipped; the UpdateUI that
    // closes the spin catches up with it.
    if (spining_ || adPending_) return;
    const SpinConfig* config = Config();
    if (!config) return;
    if (config->watchAd) {
        const bool cooling = IsRunning(FreeTimer());
        ShowButtons(!cooling, cooling);
        return;
    }
    UIPrice* tag = price.Get();
    // Without a premium timer the tag keeps the price OnEnable gave it, and the sprites and cells
    // stay untouched.
    if (Timer* premiumTimer = PremiumTimer()) {
        const bool premium = IsRunning(premiumTimer);
        if (platform::Image* wheel = background_.Get()) {
            const SpriteRef& sprite = premium ? premiumBackgroundSprite : normalBackgroundSprite;
            if (sprite) wheel->sprite = sprite.path;
        }
        if (platform::Image* pointer = cursor.Get()) {
            const SpriteRef& sprite = premium ? premiumCursorSprite : normalCursorSprite;
            if (sprite) pointer->sprite = sprite.path;
        }
        for (UISpinItem* cell : SpinItems()) cell->SetMultiplyValue(premium ? config->multiplyValue : 1);
        if (tag) tag->SetPrice(premium ? config->premiumCost : config->cost);
    }
    ShowButtons(true, false);
    if (platform::Button* button = spinButton.Get()) button->interactable = tag ? tag->UserCanPay() : Covers(config->cost);
}

void UISpinController::OnNotify(IObservable*, const Scopes&) { UpdateUI(); }

void UISpinController::OnEnable() {
    if (!background_) background_ = platform::Ref<platform::Image>(GetComponent<platform::Image>());
    const SpinConfig* config = Config();
    if (!config) return;
    if (UIPrice* tag = price.Get()) {
        tag->SetPrice(config->cost);
        tag->gameObject().SetActive(!config->watchAd);
    }
    BindTimers();
    // The premium price may be in another currency than the normal one: both are followed.
    Scopes scopes;
    // Each currency is listed once, so two prices in the same one give a single scope, and a price
    // with no currency name gives none.
    for (const PriceConfig* cost : {&config->cost, &config->premiumCost}) {
        const std::string name = cost->CurrencyName();
        if (!name.empty() && std::find(scopes.begin(), scopes.end(), name) == scopes.end()) scopes.push_back(name);
    }
    // Subscribing runs UpdateUI at once.
    if (!config->watchAd && !scopes.empty())
        currency_.Subscribe(UserCurrency::Ins(), this, false, scopes);
    else
        UpdateUI();
}

// The subscriptions go first, so the settling below sets off no refresh through them; OnSpinDone
// looks the timers up anew and does not need the bound ones. An outstanding video is left pending,
// and a paid answer then grants the prize without a turn.
void UISpinController::OnDisable() {
    currency_.Unsubscribe(this);
    UnbindTimers();
    if (rotation_) {
        const platform::Tween::Ptr turning = std::move(rotation_);
        turning->Kill();
    }
    // Nothing paid is kept without its prize, and the wheel does not come back mid-turn.
    if (spining_) OnSpinDone(selected_.Get());
}

void UISpinController::OnDestroy() {
    currency_.Unsubscribe(this);
    // UnbindTimers clears its pointers, so running it again after OnDisable has no effect.
    UnbindTimers();
}

void UISpinController::BindTimers() {
    // Binding twice would otherwise leave the first hooks on the timers with their ids
    // overwritten.
    UnbindTimers();
    platform::Ref<UISpinController> self(this);
    const auto refresh = [self] {
        if (UISpinController* wheel = self.Get()) wheel->UpdateUI();
    };
    timerStore_ = platform::Ref<LocalData>(LocalData::Ins());
    boundFree_ = FreeTimer();
    boundPremium_ = PremiumTimer();
    if (boundFree_) freeEndHook_ = boundFree_->OnEnded.Add(refresh);
    if (boundPremium_) premiumEndHook_ = boundPremium_->OnEnded.Add(refresh);
    if (UITimer* display = uiFreeTimer.Get()) display->SetTimer(boundFree_);
    if (UITimer* display = uiPremiumTimer.Get()) display->SetTimer(boundPremium_);
}

void UISpinController::UnbindTimers() {
    // The timers went with their block when the store did.
    if (timerStore_) {
        if (boundFree_) boundFree_->OnEnded.Remove(freeEndHook_);
        if (boundPremium_) boundPremium_->OnEnded.Remove(premiumEndHook_);
    }
    boundFree_ = nullptr;
    boundPremium_ = nullptr;
    timerStore_.Reset();
}

}  // namespace gatehold
