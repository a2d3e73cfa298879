/*
 * Runs three checks over the sign-in content and gathers what they find in one report: the ids
 * held by the boot scene's steps, the dialog's layout, and the status texts per language. A failed
 * check adds an error and the next still runs, so one report can show problems of several kinds.
 * The asset singletons are only read, while the scene copy and the loaded prefab last no longer
 * than their own blocks.
 */
#include "app/SignInContentCheck.h"

#include "app/SceneContentCheck.h"
#include "matches/SocialConnect.h"
#include "matches/SocialConnectDialog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/views/DialogManager.h"
#include "progression/quests/QuestAsset.h"
#include "progression/shops/ShopAsset.h"

namespace gatehold {

AssetReport CheckSignIn(const platform::Localization::Table& texts) {
    AssetReport report{"SocialConnect", "", {}, ""};
    size_t steps = 0;
    {
        // Declared before the scene copy, so it is destroyed after it and is still alive while the
        // copy is taken down.
        LoggedErrors logged(report.errors);
        const SceneCopy copy("Boot");
        for (platform::GameObject* root : copy.Roots())
            for (const SocialConnect* step : root->GetComponentsInChildren<SocialConnect>(true)) {
                ++steps;
                const std::string where = "Scenes/Boot.json: SocialConnect.";
                const ShopAsset* shops = ShopAsset::Ins();
                // Missing shop data counts as a failed lookup, so the id is reported rather than
                // the check being skipped.
                if (!shops || !shops->FindShop(step->dailyOffer))
                    report.errors.push_back(where + "dailyOffer: " + std::to_string(step->dailyOffer) + " is no shop");
                const QuestAsset* quests = QuestAsset::Ins();
                const std::pair<const char*, int32_t> groups[] = {{"dailyQuest", step->dailyQuest}, {"dailyLogin", step->dailyLogin}};
                for (const auto& [field, id] : groups)
                    if (!quests || !quests->FindGroup(id))
                        report.errors.push_back(where + field + ": " + std::to_string(id) + " is no quest group");
                // The trophy road's achievement group has no asset to be looked up in yet.
            }
    }
    // Without this, a scene holding no step would pass, as the loop above would have nothing to
    // test.
    if (steps == 0) report.errors.push_back("Scenes/Boot.json: no SocialConnect step: nobody signs in");
    const std::string layout = std::string(DialogManager::dialogDir) + "SocialConnectDialog";
    if (!platform::Resources::HasPrefab(layout)) {
        report.errors.push_back("Prefabs/" + layout + ".json: missing: the sign-in step shows it");
    } else {
        LoggedErrors logged(report.errors);
        platform::GameObject* root = platform::Resources::LoadPrefab(layout);
        const SocialConnectDialog* dialog = root ? root->GetComponent<SocialConnectDialog>() : nullptr;
        if (!dialog || dialog->name != SocialConnectDialog::kName)
            report.errors.push_back("Prefabs/" + layout + ".json: holds no SocialConnectDialog named \"" +
                                    SocialConnectDialog::kName + "\"");
        // Comes last because the dialog belongs to this tree and its name is read above.
        if (root) platform::Engine::DestroyImmediate(root);
    }
    // Each language lacking a key gets its own error: one key absent from two languages gives two.
    for (const std::string& key : SocialConnect::StatusKeys())
        for (const auto& [language, table] : texts)
            if (!table.count(key)) report.errors.push_back("Localization.json: " + language + ": " + key + ": no text for a sign-in status");
    report.counts = std::to_string(steps) + " step, " + std::to_string(SocialConnect::StatusKeys().size()) + " status texts";
    return report;
}

}  // namespace gatehold
