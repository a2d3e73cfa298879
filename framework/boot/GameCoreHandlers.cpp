/*
 * The boot step that creates one object, adds the game-wide listeners to it and keeps it across
 * scene loads. It does all its work within the call and reports done before returning. The daily
 * ids from its own data are passed on to the quest and shop listeners.
 */
#include "framework/boot/GameCoreHandlers.h"

#include "matches/CurrencyCallback.h"
#include "matches/connectivity/InternetHandler.h"
#include "matches/InventoryCallback.h"
#include "matches/QuestCallback.h"
#include "matches/ShopCallback.h"
#include "framework/data/LocalData.h"
#include "platform/engine/Engine.h"
#include "progression/AchievementCallback.h"
#include "progression/DoLogin.h"
#include "progression/RankHandler.h"
#include "progression/RewardCallbackReceiver.h"

namespace gatehold {

void GameCoreHandlers::DoLoad(std::function<void()> onDone) {
    {
        // The listeners bring in the blocks they listen to; the daily login's own come first and
        // what loading them changes goes out as one write.
        LocalData::WriteTogether opened;
        DoLogin::OpenBlocks();
        auto* object = platform::GameObject::Create("GameCoreHandlers");
        object->AddComponent<AchievementCallback>();
        object->AddComponent<CurrencyCallback>();
        object->AddComponent<InventoryCallback>();
        object->AddComponent<RankHandler>();
        // The function given to AddComponent copies this step's ids into the new listener, which
        // keeps no tie to the step for them.
        object->AddComponent<QuestCallback>([this](QuestCallback& q) {
            q.dailyLogin = dailyLogin;
            q.dailyQuest = dailyQuest;
        });
        object->AddComponent<ShopCallback>([this](ShopCallback& s) { s.dailyOffer = dailyOffer; });
        object->AddComponent<InternetHandler>();
        object->AddComponent<RewardCallbackReceiver>();
        platform::Engine::DontDestroyOnLoad(object);
    }
    // Called after the block above has closed, so the shared write's scope has ended before the
    // boot moves on.
    if (onDone) onDone();
}

}  // namespace gatehold
