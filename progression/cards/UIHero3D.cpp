/*
 * Puts one hero's model under a container and keeps it in step with the hero passed to SetHero,
 * which compares ids, then clears and rebuilds only when needed. The id is kept, not the pointer,
 * so later reads look the hero up in the inventory again. Clearing must come before building,
 * since the new model goes under the same container.
 */
#include "progression/cards/UIHero3D.h"

#include "battle/heroes/HeroController.h"
#include "battle/heroes/HeroSkins.h"
#include "framework/items/Hero.h"
#include "framework/items/UserInventory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/physics/LayerMask.h"
#include "platform/rendering/Renderer.h"

namespace gatehold {

Hero* UIHero3D::ShownHero() const {
    if (heroId_ < 0) return nullptr;
    const UserInventory* inventory = UserInventory::Ins();
    return inventory ? inventory->Find<Hero>(heroId_) : nullptr;
}

void UIHero3D::ClearModel() {
    // Dropped before the container check, so Model() is empty even when no container is set.
    model_ = {};
    if (!heroContainer) return;
    // Destruction waits for the end of the frame: hidden now, so two heroes never stand together.
    for (platform::GameObject* child : heroContainer->Children()) {
        child->SetActive(false);
        platform::Engine::Destroy(child);
    }
}

void UIHero3D::BuildModel(const Hero& hero) {
    const TemplateRef model = hero.Template();
    if (!heroContainer || !model) return;
    platform::GameObject* instance = platform::Resources::Instantiate(model.path, heroContainer.Get());
    // model_ stays empty here, as it does for a hero without a template.
    if (!instance) return;
    model_ = platform::Ref<platform::GameObject>(instance);
    instance->transform.SetLocalPosition({0, 0, 0});
    const int layer = platform::LayerMask::NameToLayer(kLayer);
    for (platform::Renderer* renderer : instance->GetComponentsInChildren<platform::Renderer>(true))
        renderer->gameObject().SetLayer(layer);
    for (HeroSkins* skins : instance->GetComponentsInChildren<HeroSkins>(true)) {
        skins->SetAlias(kAlias);
        skins->SetLayer(layer);
    }
    // The stand only shows the hero: it neither aims nor shoots, and cannot be dragged.
    if (HeroController* controller = instance->GetComponentInChildren<HeroController>(true)) {
        controller->SetEnabled(false);
        controller->SetStar(1);
    }
}

void UIHero3D::SetHero(const Hero* hero) {
    const int32_t id = hero ? hero->DetailId() : -1;
    // The same hero with a standing model is left alone. The second half builds again when the
    // hero is the same but no model stands, for example after a failed instantiation.
    if (id != heroId_ || (hero && !model_)) {
        ClearModel();
        heroId_ = id;
        if (hero) BuildModel(*hero);
    }
    if (hero && classText) classText->SetParam(kClassParam, hero->Class());
}

std::string UIHero3D::Describe() const {
    const Hero* hero = ShownHero();
    if (!hero) return "";
    return hero->Name() + ", class " + std::to_string(hero->Class());
}

void UIHero3D::MissingParts(std::vector<std::string>& missing) const {
    Need(missing, "heroContainer", heroContainer);
    Need(missing, "classText", classText);
}

}  // namespace gatehold
