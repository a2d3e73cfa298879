#pragma once
// A mob that walks as the model of a hero: a pooled clone of the hero's battle model, parented
// under the mob and switched off so that it never fights.
#include "battle/heroes/HeroController.h"
#include "battle/mobs/HeroMobData.h"
#include "battle/mobs/MobController.h"

namespace gatehold {

class HeroMobController : public MobController {
    GATEHOLD_TYPE(HeroMobController)
public:
    platform::Ref<HeroController> Model;

    // Hero-shaped data only; other kinds are refused (logged).
    bool SetData(const MobData& mobData) override;
    void SetModel(HeroController* model);
    void Deactive() override;
    platform::GameObject& GetCenter() const override;
    // The hero it walks as.
    std::string DisplayName() const override {
        if (HeroController* model = Model.Get()) return model->Data.Detail.Name();
        return MobController::DisplayName();
    }
    void SetTintColor(const platform::Color& color) override {
        if (HeroController* model = Model.Get()) model->SetTintColor(color);
    }
};

}  // namespace gatehold
