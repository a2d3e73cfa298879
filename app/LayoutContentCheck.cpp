/*
 * Builds each layout prefab under Prefabs/UI and reads its whole object tree, gathering problems
 * with texts, packages, shops and needed parts in one report. CheckLayouts lists the paths, loads
 * each prefab, flattens its tree and hands every component to these checks in turn. TextsCheck
 * keeps state from one component to the next, so its EndLayout must run after the last component
 * of a layout and before the first of the next one. The card templates named by the packages are
 * checked last, once the layouts are done.
 */
#include "app/LayoutContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "app/SceneContentCheck.h"
#include "framework/boot/LocalizationTable.h"
#include "framework/definitions/AssetCheck.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"
#include "presentation/views/LayoutParts.h"
#include "presentation/views/LayoutTexts.h"
#include "presentation/widgets/LocalizedText.h"
#include "progression/ChestAsset.h"
#include "progression/chests/OpenChestAnimDialog.h"
#include "progression/shops/ShopAsset.h"
#include "progression/shops/skins/UIMapSkinInventory.h"
#include "progression/shops/ui/UIShop.h"
#include "progression/shops/ui/UIShopTabLabel.h"
#include "progression/vip/UIRemoveAdsPackage.h"
#include "services/IAPPackageAsset.h"
#include "services/offers/UIIAPPackageGroup.h"

namespace gatehold {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// "EndgameView/Panel/Next", from the layout's root.
std::string PathOf(const GameObject& object) {
    // Climbs from the object to the root and puts each parent's name in front; an object without a
    // parent gives just its own name.
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

// The resource paths of the layouts ("UI/Views/MainView"), sorted so the report reads the same
// on every machine.
std::vector<std::string> LayoutPaths() {
    std::vector<std::string> paths;
    const fs::path prefabs = fs::path(platform::Resources::ConfigRoot()) / "Prefabs";
    // The file system calls take this code instead of throwing. A missing UI folder gives an empty
    // list, and a walk that breaks off still returns the paths found so far.
    std::error_code error;
    if (!fs::is_directory(prefabs / "UI", error)) return paths;
    // Each increment sets `error` afresh before the condition reads it, so a failure on one file
    // in the body skips that file alone, while a failed increment ends the walk.
    for (fs::recursive_directory_iterator it(prefabs / "UI", error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
        // Relative to Prefabs rather than to Prefabs/UI, so that "UI/" stays in the path
        // LoadPrefab is given; generic_string below keeps forward slashes on every platform.
        fs::path relative = fs::relative(it->path(), prefabs, error);
        if (error) continue;
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// What a layout shows through the texts table, against the table: each key it shows has a text
// in every language, a label written as a bare key (which would show the key) is named, and the
// languages it offers are the table's, each once.
class TextsCheck {
public:
    TextsCheck(std::vector<std::string>& errors, const platform::Localization::Table& table) : errors_(errors), table_(table) {}

    void Judge(const std::string& file, const GameObject& object, const platform::Component& component) {
        // A text counts as a key when it starts with "TXT_". A LocalizedText excuses it only when
        // it is on the same object, not on a parent or child.
        if (const auto* text = dynamic_cast<const platform::Text*>(&component);
            text && text->text.rfind("TXT_", 0) == 0 && !object.GetComponent<LocalizedText>())
            errors_.push_back(file + ": " + PathOf(object) + ": Text shows \"" + text->text +
                              "\" as it stands: a key is shown through a LocalizedText");
        const auto* texts = dynamic_cast<const LayoutTexts*>(&component);
        if (!texts) return;
        std::vector<std::string> keys;
        texts->TextKeys(keys);
        // One line for each pair of key and language: a key missing from 3 languages gives 3
        // lines.
        for (const std::string& key : keys)
            for (const auto& [language, terms] : table_)
                if (!terms.count(key))
                    errors_.push_back(file + ": " + PathOf(object) + ": " + component.TypeName() + " shows " + key +
                                      ", which has no text in " + language);
        std::vector<std::string> languages;
        texts->OfferedLanguages(languages);
        for (const std::string& language : languages) {
            if (!table_.count(language))
                errors_.push_back(file + ": " + PathOf(object) + ": " + component.TypeName() + " offers \"" + language +
                                  "\", which is no language of the texts");
            // The count runs over the whole layout, so two components that offer the same language
            // clash as well. Testing for exactly 2 reports the language once, even when it is
            // offered three or four times.
            if (++offered_[language] == 2)
                errors_.push_back(file + ": " + PathOf(object) + ": " + component.TypeName() + " offers \"" + language +
                                  "\" a second time");
        }
    }
    // After each layout: one that offers languages offers every language of the texts.
    void EndLayout(const std::string& file) {
        // A layout that offers no language owes none and is let through; one that offers any must
        // offer them all. With texts in three languages and buttons for two of them, the third is
        // reported.
        if (!offered_.empty())
            for (const auto& [language, terms] : table_)
                if (!offered_.count(language))
                    errors_.push_back(file + ": offers no button for \"" + language + "\", a language of the texts");
        // Emptied for the next layout; otherwise the languages counted here would be taken there
        // for second offers, and a layout without language buttons would be judged as if it had
        // some.
        offered_.clear();
    }

private:
    // Both references belong to the caller and must outlive the check; problems go straight into
    // the caller's list, in the order they are found.
    std::vector<std::string>& errors_;
    const platform::Localization::Table& table_;
    // How often the layout in hand has offered each language, counting those the table does not
    // know.
    std::map<std::string, int> offered_;
};

// What a package list or card of a layout names that the packages asset lacks ("field ...: why");
// empty when nothing.
std::string PackageProblem(const platform::Component& component, const IAPPackageAsset& packages) {
    // A package list and a remove-ads widget judge themselves, and their answer is passed on as it
    // is; only a plain card is looked up here.
    if (const auto* list = dynamic_cast<const UIIAPPackageGroup*>(&component)) return list->GroupProblem(packages);
    if (const auto* widget = dynamic_cast<const UIRemoveAdsPackage*>(&component)) return widget->PackageProblem(packages);
    const auto* card = dynamic_cast<const UIIAPPackage*>(&component);
    // An id of 0 passes without a lookup, and so does a component that is no card. The empty
    // answer therefore means either "nothing wrong" or "does not apply".
    if (!card || card->packageId.id == 0 || packages.Find(card->packageId.id)) return "";
    return "packageId " + std::to_string(card->packageId.id) + " names no package of " + IAPPackageAsset::ResourcePath() +
           ".json: the card would show nothing";
}

// What a shop screen, shop tab or skin screen of a layout names that the shops asset lacks
// ("field ...: why"); empty when nothing.
std::string ShopProblem(const platform::Component& component, const ShopAsset& shops) {
    std::string member;
    // The three kinds differ only in the field that holds the shop's id, so each branch picks a
    // field name and an id, and one lookup serves them all. The -1 never reaches the lookup, since
    // a component of another kind returns first.
    int32_t id = -1;
    if (const auto* shop = dynamic_cast<const UIShop*>(&component)) {
        member = "shopId";
        id = shop->shopId;
    } else if (const auto* tab = dynamic_cast<const UIShopTabLabel*>(&component)) {
        member = "dailyOfferShopId";
        id = tab->dailyOfferShopId;
    } else if (const auto* skins = dynamic_cast<const UIMapSkinInventory*>(&component)) {
        member = "mapSkinShop";
        id = skins->mapSkinShop;
    } else {
        return "";
    }
    if (shops.FindShop(id)) return "";
    return member + " " + std::to_string(id) + " names no shop of " + ShopAsset::ResourcePath() + ".json: it would offer nothing";
}

}  // namespace

AssetReport CheckLayouts(const platform::Localization::Table& texts) {
    AssetReport report{"Prefabs/UI", "", {}, ""};
    size_t layouts = 0;
    size_t needing = 0;
    LoggedErrors logged(report.errors);
    TextsCheck textsCheck(report.errors, texts);
    const IAPPackageAsset* packages = IAPPackageAsset::Ins();
    const ShopAsset* shops = ShopAsset::Ins();
    for (const std::string& path : LayoutPaths()) {
        const std::string file = "Prefabs/" + path + ".json";
        GameObject* root = platform::Resources::LoadPrefab(path);
        if (!root) {
            report.errors.push_back(file + ": does not build (see the lines above)");
            continue;
        }
        ++layouts;
        std::vector<GameObject*> objects{root};
        // Flattens the tree level by level: for a root with children A and B the order is root, A,
        // B, then the children of A. The vector grows while it is walked, so the loop goes by
        // index and reads the size anew each time; an iterator would not survive a push_back that
        // moves the elements.
        for (size_t i = 0; i < objects.size(); ++i)
            for (GameObject* child : objects[i]->Children()) objects.push_back(child);
        for (const GameObject* object : objects)
            for (const auto& component : object->Components()) {
                textsCheck.Judge(file, *object, *component);
                // Without a packages asset the problem stays empty and nothing is reported. The
                // text starts with the name of a field, so a dot joins it to the type name.
                if (const std::string problem = packages ? PackageProblem(*component, *packages) : ""; !problem.empty())
                    report.errors.push_back(file + ": " + PathOf(*object) + ": " + component->TypeName() + "." + problem);
                if (const std::string problem = shops ? ShopProblem(*component, *shops) : ""; !problem.empty())
                    report.errors.push_back(file + ": " + PathOf(*object) + ": " + component->TypeName() + "." + problem);
                const auto* parts = dynamic_cast<const LayoutParts*>(component.get());
                // Ends the work on a component that needs no parts, so a check meant for every
                // component has to stand above this line.
                if (!parts) continue;
                ++needing;
                std::vector<std::string> missing;
                parts->MissingParts(missing);
                for (const std::string& field : missing)
                    report.errors.push_back(file + ": " + PathOf(*object) + ": " + component->TypeName() + "." + field +
                                            " names no part of the layout: the " + component->TypeName() +
                                            " cannot work without it");
            }
        textsCheck.EndLayout(file);
        // The opening pictures name chests; a chest asset that did not load is its own report.
        if (const ChestAsset* chests = ChestAsset::Ins())
            for (const GameObject* object : objects)
                if (const auto* opening = object->GetComponent<OpenChestAnimDialog>())
                    for (const std::string& problem : opening->UnknownChests(*chests))
                        report.errors.push_back(file + ": " + PathOf(*object) + ": OpenChestAnimDialog." + problem);
    }
    // The card templates packages name: prefabs whose root is a card.
    if (packages)
        for (size_t i = 0; i < packages->Packages().size(); ++i) {
            const IAPPackage& package = packages->Packages()[i];
            if (!package.customCard) continue;
            const std::string& path = package.customCard.path;
            // HasPrefab is asked first, so a path without a prefab goes straight to the message
            // below with no attempt to load it. The UIIAPPackage must be on the root; one on a
            // child does not count.
            GameObject* card = platform::Resources::HasPrefab(path) ? platform::Resources::LoadPrefab(path) : nullptr;
            if (card && card->GetComponent<UIIAPPackage>()) continue;
            report.errors.push_back(IAPPackageAsset::ResourcePath() + ".json: " + AssetCheck::Record("datas", i, package) +
                                    ".customCard: \"" + path +
                                    "\" is not a prefab with a UIIAPPackage: the lists show the package on their own card");
        }
    // `layouts` counts only the prefabs that built, and `needing` each component with parts to
    // find, whether or not one was missing.
    report.counts = std::to_string(layouts) + " layouts, " + std::to_string(needing) + " components checked for their parts";
    return report;
}

}  // namespace gatehold
