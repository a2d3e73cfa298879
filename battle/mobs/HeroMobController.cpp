/*
 * Dresses a mob in a pooled hero model and gives it health from hero data. SetData borrows the
 * model and SetModel attaches it, while Deactive returns it before the mob itself is retired. The
 * model may be absent, and the mob then works without one.
 */
#include "battle/mobs/HeroMobController.h"

#include "battle/heroes/HeroSkins.h"
#include "framework/util/PoolSystem.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace gatehold {

bool HeroMobController::SetData(const MobData& mobData) {
    // Checked before the base class sees the data, so a refused mob is left unchanged.
    const auto* heroMob = dynamic_cast<const HeroMobData*>(&mobData);
    if (!heroMob) {
        platform::Log::Error("Mob " + gameObject().Name() + " refused: a hero mob needs hero mob data");
        return false;
    }
    if (!MobController::SetData(mobData)) return false;
    // After the base SetData, so that the hero formula's health is the one that stands.
    MaxHeal = Heal = heroMob->GetHeal();
    if (HUDHeal* bar = hudHeal.Get()) bar->SetHeal(Heal, 1);
    const TemplateRef model = heroMob->heroData.Template();
    platform::GameObject* prefab = model ? platform::Resources::LoadPrefab(model.path) : nullptr;
    HeroController* hero = nullptr;
    if (prefab) {
        if (platform::GameObject* clone = PoolSystem::RequireObject(prefab)) hero = clone->GetComponent<HeroController>();
    }
    if (!hero) {
        // Walks without a model: the mob itself still fights and dies as it should.
        platform::Log::Warning("Mob " + gameObject().Name() + ": no battle model at \"" + model.path + "\"");
        SetModel(nullptr);
        return true;
    }
    // The model belongs to no board while it serves as a mob.
    hero->Owner.Reset();
    hero->SetData(heroMob->heroData.Clone());
    SetModel(hero);
    if (heroMob->customTransformScale > 0) {
        const float s = heroMob->customTransformScale;
        hero->transform().SetLocalScale({s, s, s});
    }
    return true;
}

void HeroMobController::SetModel(HeroController* model) {
    // A replaced model is switched off to return to its pool; setting the same model again leaves
    // it active.
    if (HeroController* previous = Model.Get(); previous && previous != model) previous->gameObject().SetActive(false);
    Model = platform::Ref<HeroController>(model);
    if (!model) return;
    model->SetEnabled(false);
    model->gameObject().SetParent(&gameObject(), false);
    model->transform().SetLocalPosition(platform::Vector3::Zero());
    model->transform().SetLocalRotation(platform::Quaternion());
    if (HeroSkins* skins = model->Skins()) skins->PlayAnimation(HeroSkins::kWalk);
    // Measured from StartPosition, not the present position, so repeated calls do not push the bar
    // ever higher.
    if (HUDHeal* bar = hudHeal.Get()) bar->transform().SetLocalPosition(bar->StartPosition + platform::Vector3{0, model->ScalePerStar, 0});
}

void HeroMobController::Deactive() {
    // The model goes back to its pool with the mob, rather than waiting under an idle mob.
    if (HeroController* model = Model.Get()) model->gameObject().SetActive(false);
    // Once pooled, the model may serve another mob; a reference kept here would tint or move the
    // wrong one.
    Model.Reset();
    MobController::Deactive();
}

platform::GameObject& HeroMobController::GetCenter() const {
    if (HeroController* model = Model.Get()) return model->Center();
    return MobController::GetCenter();
}

}  // namespace gatehold
