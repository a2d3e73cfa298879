#pragma once
// A hero's card that can be dragged onto a deck slot: pressed and moved, it hands the drag to
// DragCardHandler, and it plays its sound when the drop changed a deck.
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "presentation/audio/SfxPlayer.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIParamText.h"

namespace gatehold {

class CardFragment;
class Hero;

class UIDraggableCard : public platform::Component,
                        public LayoutParts,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler,
                        public platform::IBeginDragHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler {
    GATEHOLD_TYPE(UIDraggableCard)
public:
    platform::ObjectRef<platform::Image> image;
    platform::ObjectRef<platform::Image> border;
    platform::ObjectRef<UIParamText> classText;
    // Optional.
    platform::ObjectRef<SfxPlayer> sfx;

    template <class V>
    void Visit(V& v) {
        v("image", image);
        v("border", border);
        v("classText", classText);
        v("sfx", sfx);
    }

    void MissingParts(std::vector<std::string>& missing) const override;

    gatehold::Hero* Hero() const { return hero_; }
    CardFragment* Fragment() const { return fragment_; }
    // The pointer is held on the card.
    bool TouchDown() const { return touchDown_; }

    // The hero's picture, class and rarity frame; none shows nothing new.
    void SetData(gatehold::Hero* hero, CardFragment* fragment);

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

private:
    gatehold::Hero* hero_ = nullptr;
    CardFragment* fragment_ = nullptr;
    bool touchDown_ = false;
    // This card began the drag running now.
    bool dragging_ = false;
};

}  // namespace gatehold
