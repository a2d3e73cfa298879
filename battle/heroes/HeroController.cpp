#include "battle/heroes/HeroController.h"

#include "battle/GameConfig.h"
#include "platform/engine/GameObject.h"

namespace gatehold {

void HeroController::SetData(HeroData data) {
    Data = std::move(data);
    SetStar(Data.Star);
}

void HeroController::SetStar(int32_t star) {
    Data.Star = star;
    // The grade's size; a grade without a row keeps the model as it is.
    if (const GameConfig* config = GameConfig::Ins())
        if (const StarConfig* row = config->FindStarConfig(star); row && row->scale > 0)
            transform().SetLocalScale({row->scale, row->scale, row->scale});
}

}  // namespace gatehold
