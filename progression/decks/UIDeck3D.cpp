/*
 * Mirrors the deck in use onto the 3D stands. Creation finds the stands and subscribes to the save
 * data; each notification then reads the deck again, resolves its ids to heroes and shows or hides
 * the stands by position. No deck state is kept here, so without a save or deck all stands are
 * hidden.
 */
#include "progression/decks/UIDeck3D.h"

#include "framework/data/UserSaveData.h"
#include "platform/engine/GameObject.h"
#include "progression/cards/UIHero3D.h"
#include "progression/decks/HeroCards.h"

namespace gatehold {

const std::vector<UIHero3D*>& UIDeck3D::UIHero3Ds() {
    if (!found_) {
        found_ = true;
        for (UIHero3D* stand : gameObject().GetComponentsInChildren<UIHero3D>(true))
            if (stand->gameObject().ActiveSelf()) stands_.emplace_back(stand);
    }
    live_.clear();
    for (const auto& stand : stands_)
        if (stand) live_.push_back(stand.Get());
    return live_;
}

void UIDeck3D::OnCreated() {
    // Searched before a notification can hide a stand, because the search keeps only active ones.
    UIHero3Ds();
    saveSub_.Subscribe(UserSaveData::Ins(), this, false, {UserSaveData::kDeck, UserSaveData::kUsingDeck});
}

void UIDeck3D::OnDestroy() { saveSub_.Unsubscribe(this); }

void UIDeck3D::OnNotify(IObservable*, const Scopes&) {
    const UserSaveData* save = UserSaveData::Ins();
    const UserDeck* deck = save ? save->UsingDeck() : nullptr;
    const std::vector<Hero*> heroes = deck ? HeroCards::ByIds(deck->heroIds) : std::vector<Hero*>{};
    const std::vector<UIHero3D*>& stands = UIHero3Ds();
    for (size_t i = 0; i < stands.size(); ++i) {
        // Past the deck's end, or for an id with no card, this is null and that stand alone is
        // hidden.
        Hero* hero = i < heroes.size() ? heroes[i] : nullptr;
        stands[i]->gameObject().SetActive(hero != nullptr);
        if (hero) stands[i]->SetHero(hero);
    }
}

}  // namespace gatehold
