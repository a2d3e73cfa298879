/*
 * Connects observers and buying calls to the current GameManager. Manager finds it on demand and
 * caches it, Notify and Subcribe pass it to observers, and the buying calls go on to its
 * MainCharacter board. A missing hub, manager or board makes these calls do nothing or return
 * false.
 */
#include "battle/hub/GameBroker.h"

#include "battle/board/CharacterController.h"
#include "battle/match/GameManager.h"

namespace gatehold {

void GameBroker::Init() {
    // The static initialiser runs once however often Init is called, so the reset handler is
    // registered a single time.
    static const bool registered = [] {
        platform::Engine::RegisterReset([] {
            OpponentId.clear();
            onMobDamaged = nullptr;
            onMobBlockDamaged = nullptr;
        });
        return true;
    }();
    (void)registered;
}

GameManager* GameBroker::Manager() {
    GameBroker* hub = Ins();
    if (!hub) return nullptr;
    // A failed search is not remembered; the next call searches again, so a manager created later
    // is still found.
    if (!hub->gameManager_) hub->gameManager_ = platform::Ref<GameManager>(platform::Engine::FindObjectOfType<GameManager>());
    return hub->gameManager_.Get();
}

void GameBroker::Notify(const Scopes& scopes) {
    if (GameBroker* hub = Ins()) hub->Observer.Notify(Manager(), scopes);
}

void GameBroker::Subcribe(IObserver* observer, const Scopes& scopes) {
    GameBroker* hub = Ins();
    if (!hub) return;
    hub->Observer.Subcribe(observer, scopes);
    // A new observer hears the present state straight away. Without a manager it waits for a later
    // Notify.
    if (GameManager* manager = Manager()) observer->OnNotify(manager, scopes);
}

void GameBroker::Unsubcribe(IObserver* observer) {
    if (!Exists()) return;
    if (GameBroker* hub = Ins()) hub->Observer.Unsubcribe(observer);
}

void GameBroker::BuySlot() {
    if (GameManager* manager = Manager())
        if (CharacterController* board = manager->MainCharacter.Get()) board->BuySlot();
}

bool GameBroker::BuyHero(int32_t heroDetailId) {
    GameManager* manager = Manager();
    CharacterController* board = manager ? manager->MainCharacter.Get() : nullptr;
    // False covers a missing manager or board as well as a refusal by the board itself.
    return board && board->BuyHero(heroDetailId);
}

bool GameBroker::LevelUpHero(int32_t heroDetailId) {
    GameManager* manager = Manager();
    CharacterController* board = manager ? manager->MainCharacter.Get() : nullptr;
    return board && board->LevelUpHero(heroDetailId);
}

}  // namespace gatehold
