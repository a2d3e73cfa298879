#pragma once
// "UpgradeHeroInfo": the result of a class step, counted up on real time so that a paused game
// still plays it. The fragments spent run down to 0, then the new class shows; then each stat
// counts from its value before the step to its value now (attack, attack speed, heal, effect when
// the hero has one, critical damage), one after the other; the close button shows last.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/DelayedCall.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/audio/SfxPlayer.h"
#include "presentation/views/Dialog.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIParamText.h"
#include "presentation/widgets/UIProgressBar.h"
#include "progression/cards/UIHero3D.h"

namespace gatehold {

class CardFragment;
class Hero;

class UpgradeHeroInfoDialog : public Dialog, public LayoutParts {
    GATEHOLD_TYPE(UpgradeHeroInfoDialog)
public:
    static constexpr const char* kName = "UpgradeHeroInfo";
    // When the card bar starts, the stats start and (plus the stat nodes' time) the close shows.
    static constexpr double kCardDelay = 0.5;
    static constexpr double kStatsDelay = 2.0;

    float animDuration = 0.5f;
    float animScale = 1.2f;
    platform::ObjectRef<SfxPlayer> sfx;

    platform::ObjectRef<platform::GameObject> attackGroup;
    platform::ObjectRef<platform::Text> attackText;
    platform::ObjectRef<platform::Text> attackAddText;
    platform::ObjectRef<platform::GameObject> attackSpeedGroup;
    platform::ObjectRef<platform::Text> attackSpeedText;
    platform::ObjectRef<platform::Text> attackSpeedAddText;
    platform::ObjectRef<platform::GameObject> healGroup;
    platform::ObjectRef<platform::Text> healText;
    platform::ObjectRef<platform::Text> healAddText;
    platform::ObjectRef<platform::GameObject> effectGroup;
    platform::ObjectRef<platform::Text> effectText;
    platform::ObjectRef<platform::Text> effectAddText;
    platform::ObjectRef<platform::GameObject> critGroup;
    platform::ObjectRef<platform::Text> critText;
    platform::ObjectRef<platform::Text> critAddText;
    platform::ObjectRef<UIProgressBar> cardProgress;
    platform::ObjectRef<platform::Text> cardText;
    platform::ObjectRef<platform::Text> nameText;
    platform::ObjectRef<UIParamText> classText;
    platform::ObjectRef<UIParamText> rarityText;
    platform::ObjectRef<platform::Text> effectNameText;
    platform::ObjectRef<platform::GameObject> levelUpImage;
    platform::ObjectRef<platform::Button> closeButton;
    platform::ObjectRef<UIHero3D> uiHero3D;

    template <class V>
    void Visit(V& v) {
        Dialog::Visit(v);
        v("animDuration", animDuration);
        v("animScale", animScale);
        v("sfx", sfx);
        v("attackGroup", attackGroup);
        v("attackText", attackText);
        v("attackAddText", attackAddText);
        v("attackSpeedGroup", attackSpeedGroup);
        v("attackSpeedText", attackSpeedText);
        v("attackSpeedAddText", attackSpeedAddText);
        v("healGroup", healGroup);
        v("healText", healText);
        v("healAddText", healAddText);
        v("effectGroup", effectGroup);
        v("effectText", effectText);
        v("effectAddText", effectAddText);
        v("critGroup", critGroup);
        v("critText", critText);
        v("critAddText", critAddText);
        v("cardProgress", cardProgress);
        v("cardText", cardText);
        v("nameText", nameText);
        v("classText", classText);
        v("rarityText", rarityText);
        v("effectNameText", effectNameText);
        v("levelUpImage", levelUpImage);
        v("closeButton", closeButton);
        v("uiHero3D", uiHero3D);
    }

    // The values before the step, read back from the show parameters.
    double OldAttk = 0;
    double OldAttkSpd = 0;
    double OldHp = 0;
    double OldEffect = 0;
    int32_t OldCrit = 0;
    int64_t LastCard = 0;
    int64_t LastMaxCard = 0;

    // Shows "UpgradeHeroInfo" with the nine values in this order; none when there is no such
    // dialog.
    static UpgradeHeroInfoDialog* Show(Hero* hero, CardFragment* fragment, double oldAttk, double oldAttkSpd, double oldHp,
                                       double oldEffect, int32_t oldCrit, int64_t lastCard, int64_t lastMaxCard);

    gatehold::Hero* Hero() const;
    gatehold::CardFragment* CardFragment() const;

    void OnWillShow(const ViewParams& params) override;
    void OnWillHide() override;
    void MissingParts(std::vector<std::string>& missing) const override;

protected:
    void OnCreated() override;

private:
    using Format = std::function<std::string(double)>;
    void PlayCard();
    void ShowNodes();
    void ShowNode(const platform::ObjectRef<platform::GameObject>& group, const platform::ObjectRef<platform::Text>& value,
                  const platform::ObjectRef<platform::Text>& increase, const Format& format, double from, double to,
                  double duration, double delay, const std::string& suffix);
    void Pulse(platform::GameObject& object);
    void PlaySfx();
    // Stops every count and delayed step of the last showing.
    void Stop();

    int32_t heroId_ = -1;
    int32_t fragmentId_ = -1;
    platform::Executer executer_;
};

}  // namespace gatehold
