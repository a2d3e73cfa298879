#pragma once
// The display of a board's line-up: one switched-off model per line-up hero at the formation
// points below the container, with the type's level and best grade.
#include <map>
#include <vector>

#include "battle/board/FormationPoint.h"
#include "battle/board/LineUpFormation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace gatehold {

class HeroController;
class HeroData;

class FormationContainer : public platform::Component {
    GATEHOLD_TYPE(FormationContainer)
public:
    std::vector<platform::Ref<HeroController>> heros;
    LineUpFormation Formation;
    std::vector<FormationPoint*> Points;
    std::map<int32_t, FormationPoint*> PointMap;

    void SetFormation(const LineUpFormation& formation);
    bool ContainsHero(const HeroController* hero) const;
    void UpdateLevel(int32_t heroDetailId, int32_t level);
    HeroController* FindLineUpHero(int32_t heroDetailId) const;
    // The raised model, or none when the line-up already shows this grade or better.
    HeroController* UpdateStar(const HeroController& hero);

private:
    HeroController* CreateHero(const HeroData& heroData, FormationPoint& point);
};

}  // namespace gatehold
