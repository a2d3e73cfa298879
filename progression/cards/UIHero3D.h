#pragma once
// The 3D stand of one hero in the card screens: the hero's battle model, standing still under
// `heroContainer` and drawn on the UI layer, with the card's class beside it. The model is
// rebuilt only when another hero is shown; the class is rewritten on every SetHero, so a stand
// shown again after an upgrade reads the new class.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/GameObject.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/widgets/UIParamText.h"

namespace gatehold {

class Hero;

class UIHero3D : public platform::Component, public LayoutParts {
    GATEHOLD_TYPE(UIHero3D)
public:
    static constexpr const char* kAlias = "Hero3D";
    static constexpr const char* kLayer = "UI";
    static constexpr const char* kClassParam = "class";

    // The parent of the model.
    platform::ObjectRef<platform::GameObject> heroContainer;
    platform::ObjectRef<UIParamText> classText;

    template <class V>
    void Visit(V& v) {
        v("heroContainer", heroContainer);
        v("classText", classText);
    }

    // Shows `hero` (none: the stand is emptied).
    void SetHero(const Hero* hero);
    // The hero shown, looked up in the inventory; none at first, after SetHero(none), or when
    // the inventory no longer holds it.
    Hero* ShownHero() const;
    // The model standing now; none while nothing is shown or the hero has no model.
    platform::GameObject* Model() const { return model_.Get(); }
    // "Archer, class 2" while a hero is shown; "" otherwise.
    std::string Describe() const;

    void MissingParts(std::vector<std::string>& missing) const override;

private:
    void ClearModel();
    void BuildModel(const Hero& hero);

    int32_t heroId_ = -1;
    platform::Ref<platform::GameObject> model_;
};

}  // namespace gatehold
