#pragma once
// "Hero": one hero card. Its stats at level 1 and the card's class, its rarity and description;
// for an owned card also the next class step (the fragments held against those it takes, its
// coin price and the critical damage it adds), the upgrade button and the button that swaps the
// hero into a deck. It follows the card while shown: fragments that arrive, or a reward that
// unlocks the hero, show at once.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/UIParamText.h"
#include "presentation/widgets/UIPrice.h"
#include "progression/cards/UIHero3D.h"

namespace gatehold {

class CardFragment;
class Hero;

class HeroDialog : public Dialog, public LayoutParts, public IObserver {
    GATEHOLD_TYPE(HeroDialog)
public:
    static constexpr const char* kName = "Hero";
    static constexpr const char* kChangeHeroDialog = "ChangeHeroDeck";
    static constexpr const char* kClassParam = "class";
    static constexpr const char* kRarityParam = "rarity";

    platform::ObjectRef<UIHero3D> uiHero3D;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<UIParamText> classText;
    platform::ObjectRef<platform::Text> cardText;
    platform::ObjectRef<UIParamText> rarityText;
    platform::ObjectRef<platform::Text> descriptionText;
    platform::ObjectRef<platform::Text> attackText;
    platform::ObjectRef<platform::Text> attackAddText;
    platform::ObjectRef<platform::Text> attackUpText;
    platform::ObjectRef<platform::Text> attackSpeedText;
    platform::ObjectRef<platform::Text> attackSpeedAddText;
    platform::ObjectRef<platform::Text> critChanceText;
    platform::ObjectRef<platform::Text> targetTypeText;
    platform::ObjectRef<platform::Text> effectNameText;
    platform::ObjectRef<platform::Text> effectValueText;
    platform::ObjectRef<platform::Text> effectValueAddText;
    platform::ObjectRef<platform::Text> effectUpNameText;
    platform::ObjectRef<platform::Text> effectUpText;
    platform::ObjectRef<platform::Text> healText;
    platform::ObjectRef<platform::Text> healUpText;
    platform::ObjectRef<platform::Text> speedText;
    platform::ObjectRef<platform::Text> upgradeCritText;
    platform::ObjectRef<UIPrice> upgradePrice;
    platform::ObjectRef<platform::GameObject> upgradeNode;
    platform::ObjectRef<platform::GameObject> upgradeNotify;
    platform::ObjectRef<platform::Button> upgradeButton;
    platform::ObjectRef<platform::Button> changeHeroButton;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("uiHero3D", uiHero3D);
        v("nameText", nameText);
        v("classText", classText);
        v("cardText", cardText);
        v("rarityText", rarityText);
        v("descriptionText", descriptionText);
        v("attackText", attackText);
        v("attackAddText", attackAddText);
        v("attackUpText", attackUpText);
        v("attackSpeedText", attackSpeedText);
        v("attackSpeedAddText", attackSpeedAddText);
        v("critChanceText", critChanceText);
        v("targetTypeText", targetTypeText);
        v("effectNameText", effectNameText);
        v("effectValueText", effectValueText);
        v("effectValueAddText", effectValueAddText);
        v("effectUpNameText", effectUpNameText);
        v("effectUpText", effectUpText);
        v("healText", healText);
        v("healUpText", healUpText);
        v("speedText", speedText);
        v("upgradeCritText", upgradeCritText);
        v("upgradePrice", upgradePrice);
        v("upgradeNode", upgradeNode);
        v("upgradeNotify", upgradeNotify);
        v("upgradeButton", upgradeButton);
        v("changeHeroButton", changeHeroButton);
    }

    // Shows "Hero" with {hero, fragment}; either may be none when the other names the card.
    // None when no dialog was shown.
    static HeroDialog* ShowHero(Hero* hero, CardFragment* fragment);

    // The card shown, looked up in the inventory each time; none when nothing is shown.
    gatehold::Hero* Hero() const;
    CardFragment* Fragment() const;

    // The upgrade button.
    void Upgrade();
    // The change-hero button: this dialog goes and "ChangeHeroDeck" shows the same card.
    void ShowChangeHeroDialog();
    // Rewrites every label from the card as it is now.
    void UpdateUI();

    // {Hero*, CardFragment*} by position; a missing hero is the fragment's, a missing fragment
    // the hero's.
    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void OnShown() override;
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    void ShowPreview(bool shown);
    void Follow();

    int32_t heroId_ = -1;
    int32_t fragmentId_ = -1;
    BlockSubscription inventory_;
};

}  // namespace gatehold
