#pragma once
// One place of a board's line-up display: the anchor a line-up model stands at and the label
// with the type's in-match level.
#include "platform/JsonVisit.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace gatehold {

class HeroController;

class FormationPoint : public platform::Component {
    GATEHOLD_TYPE(FormationPoint)
public:
    platform::ObjectRef<platform::Text> levelText;
    // The model's anchor; the point itself when none.
    platform::ObjectRef<platform::GameObject> heroPoint;

    template <class V>
    void Visit(V& v) {
        v("levelText", levelText);
        v("heroPoint", heroPoint);
    }

    platform::Ref<HeroController> HeroNode;

    platform::GameObject& Anchor() const { return heroPoint ? *heroPoint.Get() : gameObject(); }
    void SetLabel(const std::string& text, const platform::Color& color);
};

}  // namespace gatehold
