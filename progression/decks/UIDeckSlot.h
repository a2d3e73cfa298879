#pragma once
// One place of a deck: the hero's picture and class, its place in the line-up, and (where the
// deck can be edited) a button that raises onClick. While a card is dragged, the slot under the
// pointer is the drop's target.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/data/IObserver.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/BlockSubscription.h"
#include "presentation/widgets/EventHook.h"
#include "presentation/widgets/UIParamText.h"

namespace gatehold {

class Hero;

class UIDeckSlot : public platform::Component,
                   public LayoutParts,
                   public IObserver,
                   public platform::IPointerEnterHandler,
                   public platform::IPointerExitHandler {
    GATEHOLD_TYPE(UIDeckSlot)
public:
    platform::ObjectRef<platform::Image> image;
    platform::ObjectRef<UIParamText> classText;
    platform::ObjectRef<platform::Text> lineUpOrderText;
    // Optional: a deck that only shows has none.
    platform::ObjectRef<platform::Button> button;
    std::function<void(UIDeckSlot&)> onClick;

    template <class V>
    void Visit(V& v) {
        v("image", image);
        v("classText", classText);
        v("lineUpOrderText", lineUpOrderText);
        v("button", button);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    gatehold::Hero* Hero() const { return hero_; }
    // 1-based; 0 before the first SetHero.
    int32_t LineUpOrder() const { return lineUpOrder_; }

    // Shows `hero` at place `lineUpOrder` and follows its card's changes (its class).
    void SetHero(gatehold::Hero* hero, int32_t lineUpOrder);
    void OnNotify(IObservable* data, const Scopes& scopes) override;

    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;

protected:
    void OnCreated() override;
    void OnDestroy() override;

private:
    gatehold::Hero* hero_ = nullptr;
    int32_t lineUpOrder_ = 0;
    BlockSubscription inventorySub_;
    EventHook<&platform::Button::onClick> click_;
};

}  // namespace gatehold
