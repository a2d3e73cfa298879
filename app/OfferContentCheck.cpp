/*
 * Checks the dialogs for the package offer, for removing ads and for rating, then, in a build with
 * cheats, the cheat layouts. CheckOffers loads each one through a PrefabLook, which reports a
 * prefab that is missing or does not build and then holds a null root. DialogOf and
 * CheckCheatLayout return quietly on such a root, so the same cause is not reported again.
 * CheckOffer looks beyond the layout and holds the packages of the offer's group against the
 * currency definitions.
 */
#include "app/OfferContentCheck.h"

#include <string>
#include <vector>

#include "app/SceneContentCheck.h"
#include "framework/definitions/AssetCheck.h"
#include "framework/definitions/GameDefinitionAsset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "presentation/views/DialogManager.h"
#include "presentation/views/LayoutParts.h"
#include "progression/CurrencyFacade.h"
#include "services/IAPOfferDialog.h"
#include "services/IAPPackageAsset.h"
#include "services/cheats/CheatCurrencyBtn.h"
#include "services/cheats/CheatTypes.h"
#include "services/cheats/FindOpponentIdDialog.h"
#include "services/cheats/SaveRenderTexture.h"
#include "services/offers/OfferRemoveAdsDialog.h"
#include "services/rating/RatingDialog.h"

namespace gatehold {
namespace {

using platform::GameObject;

// Climbs to the root, putting each parent in front: a Label in the Panel of a root named Shop
// gives "Shop/Panel/Label".
std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// The template of the prefab at `path`, built without running its hooks (a cheat would hide
// itself); none, with the reason in `errors`, when it is missing or does not build.
class PrefabLook {
public:
    // `file` names the layout's file when it is not the one of `path` (a layout registered under
    // another resource path).
    PrefabLook(const std::string& path, std::vector<std::string>& errors, const std::string& file = "")
        : file_("Prefabs/" + (file.empty() ? path : file) + ".json") {
        // Asked before loading, so that a missing prefab and one that does not build get different
        // messages.
        if (!platform::Resources::HasPrefab(path)) {
            errors.push_back(file_ + ": missing");
            return;
        }
        root_ = platform::Resources::LoadPrefab(path);
        if (!root_) errors.push_back(file_ + ": does not build (see the lines above)");
    }

    GameObject* Root() const { return root_; }
    const std::string& File() const { return file_; }

private:
    std::string file_;
    // Null when the prefab is missing or does not build; the constructor has reported either case,
    // so users of the look need only test for null and stop.
    GameObject* root_ = nullptr;
};

// The dialog of `T` named `name` on the root of its layout; none, with the problem in
// `errors`, when the layout lacks it.
template <class T>
T* DialogOf(const PrefabLook& look, const char* name, std::vector<std::string>& errors) {
    if (!look.Root()) return nullptr;
    T* dialog = look.Root()->GetComponent<T>();
    // A dialog of the right type under another name is treated like a missing one, and the caller
    // gets null for it.
    if (!dialog || dialog->name != name) {
        errors.push_back(look.File() + ": holds no " + T::kTypeName + " named \"" + name + "\": the game opens it by that name");
        return nullptr;
    }
    return dialog;
}

// No separator is added, so a slash before the name has to come from dialogDir itself.
std::string DialogPath(const char* name) { return std::string(DialogManager::dialogDir) + name + "Dialog"; }

void CheckOffer(const IAPOfferDialog& offer, const std::string& file, std::vector<std::string>& errors) {
    const IAPPackageAsset* packages = IAPPackageAsset::Ins();
    if (!packages) return;  // the asset's own report says why
    const int32_t group = offer.groupId.id;
    if (!packages->FindGroup(group)) {
        errors.push_back(file + ": IAPOfferDialog.groupId " + std::to_string(group) + " names no package group of " +
                         IAPPackageAsset::ResourcePath() + ".json: the offer would show no package");
        // No package is looked at for an unknown group; going on would only add the message about
        // an empty group to the same problem.
        return;
    }
    // Without the definitions (their own report says why) the rows cannot be weighed.
    const GameDefinitionAsset* definitions = GameDefinitionAsset::Ins();
    // Null both without definitions and when no currency has this name; the test below tells the
    // two apart and reports only the second.
    const CurrencyDefinition* cash = definitions ? definitions->FindCurrencyByName(Cash::kName) : nullptr;
    if (definitions && !cash)
        errors.push_back("GameAssets/GameDefinitionAsset.json: no currency named \"Cash\": the offer has no diamonds to sell");
    size_t offered = 0;
    for (size_t i = 0; i < packages->Packages().size(); ++i) {
        const IAPPackage& package = packages->Packages()[i];
        if (package.groupId != group) continue;
        // Counted before the Cash test, so a group whose packages all fail that test is still not
        // called empty.
        ++offered;
        const RewardDetail& reward = package.reward;
        // A package passes when it has no chests and its first currency row is Cash. Cash followed
        // by another currency passes, the reverse order fails, and so does a chest beside a Cash
        // row. The emptiness test must come before front(), which may not be called on an empty
        // list.
        const bool cashFirst = reward.chests.empty() && !reward.currencies.empty() && cash &&
                               reward.currencies.front().contentId == cash->id;
        // Without a Cash definition every package of the group would fail, so the rows are left
        // alone.
        if (cash && !cashFirst)
            errors.push_back(IAPPackageAsset::ResourcePath() + ".json: " + AssetCheck::Record("datas", i, package) +
                             ".reward: a package of the offer's group " + std::to_string(group) +
                             " must start with a Cash row: the offer weighs that row against the diamonds missing");
    }
    if (offered == 0)
        errors.push_back(file + ": IAPOfferDialog.groupId " + std::to_string(group) +
                         " names a package group without packages: the offer would show no package");
}

// The parts, currency names and capture names of one cheat layout.
void CheckCheatLayout(const PrefabLook& look, std::vector<std::string>& errors) {
    if (!look.Root()) return;
    const GameDefinitionAsset* definitions = GameDefinitionAsset::Ins();
    std::vector<GameObject*> objects{look.Root()};
    // The list grows while it is read: children are appended behind the objects still to be
    // visited until the whole tree is in it. That is why the loop goes by index.
    for (size_t i = 0; i < objects.size(); ++i)
        for (GameObject* child : objects[i]->Children()) objects.push_back(child);
    for (const GameObject* object : objects) {
        const std::string where = look.File() + ": " + PathOf(*object) + ": ";
        for (const auto& component : object->Components()) {
            if (const auto* parts = dynamic_cast<const LayoutParts*>(component.get())) {
                std::vector<std::string> missing;
                parts->MissingParts(missing);
                for (const std::string& field : missing)
                    errors.push_back(where + component->TypeName() + "." + field + " names no part of the layout");
            }
            // Without the definitions the name cannot be looked up, and the button passes.
            if (const auto* money = dynamic_cast<const CheatCurrencyBtn*>(component.get());
                money && definitions && !definitions->FindCurrencyByName(money->currencyName))
                errors.push_back(where + "CheatCurrencyBtn.currencyName \"" + money->currencyName +
                                 "\" names no currency of GameAssets/GameDefinitionAsset.json: the button would add nothing");
            // SaveRenderTexture judges the name itself: an empty answer accepts it, and any other
            // is quoted as the reason in the message.
            if (const auto* capture = dynamic_cast<const SaveRenderTexture*>(component.get()))
                if (const std::string problem = SaveRenderTexture::FileNameProblem(capture->textureFile); !problem.empty())
                    errors.push_back(where + "SaveRenderTexture.textureFile \"" + capture->textureFile +
                                     "\" is no plain file name (" + problem + "): the capture would be refused");
        }
    }
}

}  // namespace

AssetReport CheckOffers() {
    AssetReport report{"Offers", "", {}, ""};
    LoggedErrors logged(report.errors);
    {
        const PrefabLook look(DialogPath(IAPOfferDialog::kName), report.errors);
        if (const auto* offer = DialogOf<IAPOfferDialog>(look, IAPOfferDialog::kName, report.errors)) {
            CheckOffer(*offer, look.File(), report.errors);
            // Set only when the dialog was found, so the text may still be empty when the rating
            // stars are added; the separator there depends on it.
            report.counts = "offer of package group " + std::to_string(offer->groupId.id);
        }
    }
    {
        const PrefabLook look(DialogPath(OfferRemoveAdsDialog::kName), report.errors);
        // The result is not needed: this dialog only has to exist under its name, and DialogOf
        // reports when it does not.
        DialogOf<OfferRemoveAdsDialog>(look, OfferRemoveAdsDialog::kName, report.errors);
    }
    {
        const PrefabLook look(DialogPath(RatingDialog::kName), report.errors);
        if (const auto* rating = DialogOf<RatingDialog>(look, RatingDialog::kName, report.errors))
            report.counts += (report.counts.empty() ? "" : ", ") + std::to_string(rating->stars.size()) + " rating stars";
    }
    // Returning here keeps a build without cheats from being asked for cheat layouts; the counts
    // say that they were left out.
    if (!kCheatsBuilt) {
        report.counts += ", no cheats in this build";
        return report;
    }
    size_t layouts = 0;
    for (const char* path : kCheatLayouts) {
        const PrefabLook look(path, report.errors);
        CheckCheatLayout(look, report.errors);
        // A layout counts once its prefab builds, even if problems were found inside it.
        layouts += look.Root() ? 1 : 0;
    }
    {
        // The dialog is loaded by its dialog path, but its file lies under another one; the third
        // argument makes the messages name that file.
        const PrefabLook look(DialogPath(FindOpponentIdDialog::kName), report.errors, kFindOpponentIdLayout);
        // Stricter than the loop above: this layout counts only if it holds the dialog under its
        // name. Its parts are checked either way, as long as the prefab built.
        if (DialogOf<FindOpponentIdDialog>(look, FindOpponentIdDialog::kName, report.errors)) ++layouts;
        CheckCheatLayout(look, report.errors);
    }
    report.counts += ", " + std::to_string(layouts) + " cheat layouts";
    return report;
}

}  // namespace gatehold
