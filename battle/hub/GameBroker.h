#pragma once
// The battle's event hub: the match tells its displays what changed through text scopes, each
// observer reading what it shows from the scene's GameManager; and the in-match buttons act on
// the local player's board through it.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/boot/SingletonMono.h"
#include "framework/data/ObserverProvider.h"
#include "platform/Math.h"
#include "platform/engine/Object.h"

namespace gatehold {

class GameManager;

class GameBroker : public SingletonMono<GameBroker> {
    GATEHOLD_TYPE(GameBroker)
public:
    // The scopes, made once: notifying is then free of text building.
    struct Scope {
        static inline const Scopes Wave{"Wave"};
        static inline const Scopes Time{"Time"};
        static inline const Scopes Boss{"Boss"};
        // A boss fight's boss came onto a board, its health or shield changed (at most once a
        // frame), it left a board (killed, at the gate, cleared).
        static inline const Scopes BossSpawn{"Boss Spawn"};
        static inline const Scopes BossHealth{"Boss Health"};
        static inline const Scopes BossLeave{"Boss Leave"};
        static inline const Scopes GameEnd{"Game-End"};
        static inline const Scopes Gold{"Gold"};
        static inline const Scopes Revenue{"Revenue"};
        static inline const Scopes GoldRevenue{"Gold", "Revenue"};
        static inline const Scopes Slot{"Slot"};
        static inline const Scopes GoldSlot{"Gold", "Slot"};
        static inline const Scopes BuyHero{"Gold", "Slot", "Buy"};
        static inline const Scopes SelectHero{"Select Hero"};
        static inline const Scopes SetUp{"Gold", "Slot", "Select Hero", "Formation", "Deck"};
        static inline const Scopes Damage{"Damage"};
        static inline const Scopes Heart{"Heart"};
        static inline const Scopes CardPoint{"Card Point"};
        static inline const Scopes Opponent{"Opponent"};
    };

    ObserverProvider Observer;

    // The id of a stored record to meet next, on the debug path.
    static inline std::string OpponentId;
    // A hit on a mob, for the floating damage numbers: one handler at a time.
    static inline std::function<void(const platform::Vector3&, int32_t, bool)> onMobDamaged;
    static inline std::function<void(const platform::Vector3&, int32_t)> onMobBlockDamaged;

    // The scene's GameManager, found on first use; none before one exists.
    static GameManager* Manager();

    static void Notify(const Scopes& scopes);
    // Registers the observer and, when a GameManager exists, shows it the current state at once.
    static void Subcribe(IObserver* observer, const Scopes& scopes);
    static void Unsubcribe(IObserver* observer);

    // The in-match buttons, acting on the local board.
    static void BuySlot();
    // A hero of the type onto a random free slot; false when it was not bought.
    static bool BuyHero(int32_t heroDetailId);
    static bool LevelUpHero(int32_t heroDetailId);
    static void Shuffle() {}

protected:
    void Init() override;

private:
    platform::Ref<GameManager> gameManager_;
};

}  // namespace gatehold
