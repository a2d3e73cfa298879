/*
 * Fills a board's formation points with pooled hero models and keeps their labels and grades
 * current. SetFormation comes first: through CreateHero it fills the model list and the point map
 * that the other methods search. Level changes find their point by detail id in the map, while
 * grade changes go through the list and the formation's shared entries.
 */
#include "battle/board/FormationContainer.h"

#include <algorithm>

#include "battle/HeroData.h"
#include "battle/heroes/HeroController.h"
#include "platform/Localization.h"
#include "framework/util/PoolSystem.h"
#include "platform/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace gatehold {

namespace {
constexpr platform::Color kYellow{1, 0.92f, 0.016f, 1};
}

void FormationContainer::SetFormation(const LineUpFormation& formation) {
    Formation = formation;
    heros.clear();
    Points = gameObject().GetComponentsInChildren<FormationPoint>(true);
    PointMap.clear();
    // Entry i stands at point i; a null entry leaves its point unfilled, and entries beyond the
    // last point get no model.
    for (size_t i = 0; i < Formation.heros.size() && i < Points.size(); ++i) {
        if (!Formation.heros[i]) continue;
        if (HeroController* model = CreateHero(*Formation.heros[i], *Points[i]))
            heros.emplace_back(model);
    }
}

HeroController* FormationContainer::CreateHero(const HeroData& heroData, FormationPoint& point) {
    const TemplateRef path = heroData.Template();
    platform::GameObject* prefab = path ? platform::Resources::LoadPrefab(path.path) : nullptr;
    platform::GameObject* clone = prefab ? PoolSystem::RequireObject(prefab) : nullptr;
    HeroController* model = clone ? clone->GetComponent<HeroController>() : nullptr;
    if (!model) {
        platform::Log::Warning("Line-up: no battle model at \"" + path.path + "\"");
        return nullptr;
    }
    model->gameObject().SetParent(&point.Anchor(), false);
    model->transform().SetLocalPosition(platform::Vector3::Zero());
    model->transform().SetLocalRotation(platform::Quaternion());
    model->SetEnabled(false);
    model->Owner.Reset();
    // The model gets cloned data, which is why UpdateStar writes the grade to both model and
    // entry.
    model->SetData(heroData.Clone());
    // A point may still hold an earlier line-up's model; the comparison keeps one handed out again
    // from being switched off.
    if (HeroController* shown = point.HeroNode.Get(); shown && shown != model) shown->gameObject().SetActive(false);
    PointMap[heroData.DetailId()] = &point;
    point.HeroNode = platform::Ref<HeroController>(model);
    point.SetLabel("LV.1", platform::Color::White());
    return model;
}

bool FormationContainer::ContainsHero(const HeroController* hero) const {
    return std::any_of(heros.begin(), heros.end(), [&](const auto& h) { return h.Get() == hero; });
}

void FormationContainer::UpdateLevel(int32_t heroDetailId, int32_t level) {
    auto it = PointMap.find(heroDetailId);
    if (it == PointMap.end()) return;
    HeroController* node = it->second->HeroNode.Get();
    const int32_t maxLevel = node ? node->Data.MaxLevel() : 0;
    // Without a model the maximum is 0 and the plain number shows. With a maximum of 15, level 14
    // reads LV.14 and level 15 the yellow text.
    if (maxLevel > 0 && level >= maxLevel)
        it->second->SetLabel(platform::Localization::Translate("TXT_MAX"), kYellow);
    else
        it->second->SetLabel("LV." + std::to_string(level), platform::Color::White());
}

HeroController* FormationContainer::FindLineUpHero(int32_t heroDetailId) const {
    for (const auto& h : heros)
        if (h && h->DetailId() == heroDetailId) return h.Get();
    return nullptr;
}

HeroController* FormationContainer::UpdateStar(const HeroController& hero) {
    HeroController* model = FindLineUpHero(hero.DetailId());
    HeroData* entry = nullptr;
    for (HeroData* e : Formation.heros)
        if (e && e->DetailId() == hero.DetailId()) {
            entry = e;
            break;
        }
    // With the entry at 2, a hero at 3 raises entry and model to 3; repeating the call returns
    // null.
    if (!model || !entry || entry->Star >= hero.Star()) return nullptr;
    model->SetStar(hero.Star());
    entry->Star = hero.Star();
    return model;
}

}  // namespace gatehold
