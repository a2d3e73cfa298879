/*
 * Connects the cheat components to the engine's registries, or blanks their layouts when cheats
 * are not built. Registration covers three things: the component types, the operations callable on
 * them by name, and a prefab builder for the opponent dialog.
 */
#include "services/cheats/CheatTypes.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentOperations.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/views/DialogManager.h"
#include "services/cheats/CheatBtn.h"
#include "services/cheats/CheatCurrencyBtn.h"
#include "services/cheats/CheatLevelStageBtn.h"
#include "services/cheats/CheatTrophyBtn.h"
#include "services/cheats/FPSDisplay.h"
#include "services/cheats/FindOpponentIdDialog.h"
#include "services/cheats/GameCheatBtn.h"
#include "services/cheats/SaveRenderTexture.h"

namespace gatehold {

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. It names the same eight types that RegisterCheatTypes registers; a new cheat component
// belongs in both.
const std::vector<std::string>& CheatTypeNames() {
    static const std::vector<std::string> names = {
        CheatBtn::kTypeName,   CheatCurrencyBtn::kTypeName,     CheatLevelStageBtn::kTypeName, CheatTrophyBtn::kTypeName,
        GameCheatBtn::kTypeName, FindOpponentIdDialog::kTypeName, FPSDisplay::kTypeName,         SaveRenderTexture::kTypeName};
    return names;
}

void RegisterCheatTypes(bool built) {
    using platform::ComponentOperations;
    using platform::ComponentRegistry;
    using platform::Resources;
    // The early return keeps types and operations out altogether. The layout names still resolve,
    // to an inactive root, so a screen that refers to one can be built.
    if (!built) {
        // What a screen names of the cheats builds to nothing it could show or run.
        for (const char* layout : kCheatLayouts)
            Resources::RegisterPrefab(layout, [](platform::GameObject& root) { root.SetActive(false); });
        return;
    }
    ComponentRegistry::Register<CheatBtn>();
    ComponentRegistry::Register<CheatCurrencyBtn>();
    ComponentRegistry::Register<CheatLevelStageBtn>();
    ComponentRegistry::Register<CheatTrophyBtn>();
    ComponentRegistry::Register<GameCheatBtn>();
    ComponentRegistry::Register<FindOpponentIdDialog>();
    ComponentRegistry::Register<FPSDisplay>();
    ComponentRegistry::Register<SaveRenderTexture>();
    // Hung on CheatBtn only to be callable from a button: the component itself is not used, just
    // the dialog name. Without a dialog manager the call does nothing.
    ComponentOperations::RegisterFunction<CheatBtn, std::string>("ShowDialog", [](CheatBtn&, std::string dialog) {
        if (auto* manager = DialogManager::Ins()) manager->Show(dialog);
    });
    ComponentOperations::Register<GameCheatBtn>("CheatWin", &GameCheatBtn::CheatWin);
    ComponentOperations::Register<GameCheatBtn>("CheatLose", &GameCheatBtn::CheatLose);
    ComponentOperations::Register<GameCheatBtn>("ToogleOpponent", &GameCheatBtn::ToogleOpponent);
    ComponentOperations::RegisterFunction<SaveRenderTexture>("DoSave", [](SaveRenderTexture& capture) { capture.DoSave(); });
    // The dialog manager looks "FindOpponentId" up among the UI dialogs, which every build loads;
    // its layout lies with the cheats, so only this build finds it.
    Resources::RegisterPrefab(std::string(DialogManager::dialogDir) + FindOpponentIdDialog::kName + "Dialog",
                              [](platform::GameObject& root) {
                                  // Serves only as the source name in error messages, hence the
                                  // ".json"; the load below takes the path without the extension.
                                  const std::string where = std::string("Prefabs/") + kFindOpponentIdLayout + ".json";
                                  const auto data = Resources::LoadJson(std::string("Prefabs/") + kFindOpponentIdLayout);
                                  // The layout is read when the builder runs, and a missing one
                                  // throws with its path instead of leaving an empty dialog.
                                  if (!data) throw platform::JsonReadError(where + ": missing");
                                  platform::FillObjectFromData(root, *data, where);
                              });
}

}  // namespace gatehold
