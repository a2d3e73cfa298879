#pragma once
// One cell of the collection for a hero the player has never had: its picture, frame and
// rarity. Shown only while the hero is locked; a tap opens the hero's dialog (its stats).
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/EventHook.h"

namespace gatehold {

class CardFragment;
class Hero;

class UILockedCard : public platform::Component, public LayoutParts, public IObserver {
    GATEHOLD_TYPE(UILockedCard)
public:
    platform::ObjectRef<platform::Image> border;
    platform::ObjectRef<platform::Image> image;
    platform::ObjectRef<platform::Button> selectButton;
    platform::ObjectRef<platform::Text> rarityText;

    template <class V>
    void Visit(V& v) {
        v("border", border);
        v("image", image);
        v("selectButton", selectButton);
        v("rarityText", rarityText);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    gatehold::Hero* Hero() const { return hero_; }
    CardFragment* Fragment() const { return fragment_; }

    void SetData(gatehold::Hero* hero, CardFragment* fragment);
    void OnNotify(IObservable* data, const Scopes& scopes) override;
    void OnClick();

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    gatehold::Hero* hero_ = nullptr;
    CardFragment* fragment_ = nullptr;
    BlockSubscription inventorySub_;
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
