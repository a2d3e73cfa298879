#pragma once
// The prize wheels: each wheel's prizes with their weights and reward bundles, its prices and the
// timers of its premium period and of its free spin's cooldown.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/SingletonScriptObject.h"
#include "framework/definitions/BaseData.h"
#include "framework/rewards/PriceConfig.h"
#include "framework/rewards/RewardDetail.h"
#include "framework/util/SpriteRef.h"

namespace gatehold {

namespace platform {
class GameObject;
}

// One prize of a wheel.
class SpinItemConfig : public BaseData {
public:
    SpriteRef icon;
    RewardDetail reward;
    std::string unitName;
    // The weight of the prize in the draw.
    int32_t ratio = 100;
    // The chance the prize list shows, as a fraction of 1; authored to match the weights.
    float ratioPercent = 100;
    std::string description;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("icon", icon.path);
        v("reward", reward);
        v("unitName", unitName);
        v("ratio", ratio);
        v("ratioPercent", ratioPercent);
        v("description", description);
    }
};

// One wheel: paid (every spin costs `cost`, or `premiumCost` while the premium timer runs, when
// the prize counts `multiplyValue` times) or free with an ad alternative (`watchAd`: a free spin
// starts the free timer, and while it runs a spin costs a rewarded video instead).
class SpinConfig : public BaseData {
public:
    static constexpr int32_t kNoTimer = -1;

    bool watchAd = false;
    float multiplyValue = 3;
    PriceConfig cost;
    PriceConfig premiumCost;
    int32_t premiumSpinTimer = kNoTimer;
    int32_t freeSpinTimer = kNoTimer;
    std::vector<SpinItemConfig> spinItems;

    // The first prize with that id; none when there is none.
    const SpinItemConfig* Find(int32_t itemId) const;
    // `multiplyValue` as the whole multiplier a premium prize is granted with: 1 for a value that
    // is not a whole number from 1 up (the content check refuses those).
    int32_t Multiplier() const;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("watchAd", watchAd);
        v("multiplyValue", multiplyValue);
        v("cost", cost);
        v("premiumCost", premiumCost);
        v("premiumSpinTimer", premiumSpinTimer);
        v("freeSpinTimer", freeSpinTimer);
        v("spinItems", spinItems);
    }
};

class SpinSetting : public SingletonScriptObject<SpinSetting> {
    GATEHOLD_ASSET(SpinSetting)
public:
    // The dialog layout whose prize cells the check holds to the wheels.
    static constexpr const char* kLayout = "UI/Dialogs/SpinWheelDialog";

    std::vector<SpinConfig> spins;

    // The first wheel with that id; none when there is none.
    const SpinConfig* Find(int32_t spinId) const;

    // The wheels' own problems (ValidateData) and those of the shipped layout (ValidateLayout).
    std::vector<std::string> Validate() const;
    // Per wheel: unique ids, at least one prize, weights of 0 or more with a positive sum, each
    // prize's chance shown as its weight's share, a whole multiplier from 1 up, prices in a
    // currency that exists and not below 0, timers that exist (a free wheel must have its free
    // timer), and reward bundles naming things that exist.
    std::vector<std::string> ValidateData() const;
    // Each prize cell under `root` names a prize of the wheel of its controller, and each
    // controller names a wheel. `where` names the layout in the lines.
    std::vector<std::string> ValidateLayout(const platform::GameObject& root, const std::string& where) const;

    template <class V>
    void Visit(V& v) {
        v("spins", spins);
    }
};

}  // namespace gatehold
