#pragma once
// One cell of the card collection: an owned hero's card with its picture, class and fragments
// against the next class step ("n/m"), a mark while the step can be paid and a "new" mark after
// the hero was unlocked while the collection showed. Hidden while the hero is locked. A tap opens
// the hero's dialog.
#include <functional>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/EventHook.h"
#include "presentation/widgets/UIParamText.h"

namespace gatehold {

class CardFragment;
class Hero;
struct UpClassConfig;

class UICard : public platform::Component, public LayoutParts, public IObserver {
    GATEHOLD_TYPE(UICard)
public:
    platform::ObjectRef<platform::Image> border;
    platform::ObjectRef<platform::Image> image;
    platform::ObjectRef<platform::Button> selectButton;
    platform::ObjectRef<UIParamText> levelText;
    platform::ObjectRef<platform::Text> amountText;
    // Optional: the upgrade mark and the new-card mark.
    platform::ObjectRef<platform::GameObject> notify;
    platform::ObjectRef<platform::GameObject> newCardNode;

    // Raised at every notification that finds the next step payable.
    std::function<void(UICard&)> onCanUpgrade;
    // Raised with true when the hero is unlocked while the cell lives, with false when the cell
    // is tapped.
    std::function<void(UICard&, bool)> onNewUnlocked;

    template <class V>
    void Visit(V& v) {
        v("border", border);
        v("image", image);
        v("selectButton", selectButton);
        v("levelText", levelText);
        v("amountText", amountText);
        v("notify", notify);
        v("newCardNode", newCardNode);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    gatehold::Hero* Hero() const { return hero_; }
    CardFragment* Fragment() const { return fragment_; }
    bool NewCard() const { return newCard_; }
    bool Locked() const { return locked_; }
    bool FirstShow() const { return firstShow_; }
    bool CanUpgrade() const { return canUpgrade_; }
    // The row of the card's next class step; none when the rarity has no steps.
    const gatehold::UpClassConfig* UpClassConfig() const { return upClass_; }

    // Shows the hero and follows its card and its fragments.
    void SetData(gatehold::Hero* hero, CardFragment* fragment);
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    // Clears the new mark and opens the hero's dialog.
    void OnClick();

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    gatehold::Hero* hero_ = nullptr;
    CardFragment* fragment_ = nullptr;
    bool newCard_ = false;
    bool locked_ = true;
    bool firstShow_ = true;
    bool canUpgrade_ = false;
    const gatehold::UpClassConfig* upClass_ = nullptr;
    BlockSubscription inventorySub_;
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
