/*
 * Checks the authored chests and finds them by id. Init only logs what Validate collects, so a
 * faulty chest stays available to Find.
 */
#include "progression/ChestAsset.h"

#include "framework/definitions/AssetCheck.h"
#include "platform/Log.h"

namespace gatehold {

void ChestAsset::Init() {
    for (const std::string& problem : Validate()) platform::Log::Error(problem);
}

std::vector<std::string> ChestAsset::Validate() const {
    const std::string file = ResourcePath() + ".json";
    AssetCheck check(file);
    check.Unique("", "chests", chests, false);
    for (size_t i = 0; i < chests.size(); ++i) {
        const ChestDetail& chest = chests[i];
        const std::string record = AssetCheck::Record("chests", i, chest);
        // One filled list is enough; a chest is reported only when both are empty.
        if (chest.currencies.empty() && chest.items.empty()) check.Add(record, "", "the chest grants nothing");
        for (std::string& line : ValidateRewardRows(chest.currencies, chest.items, file + ": " + record))
            check.Lines().push_back(std::move(line));
    }
    return check.Take();
}

// Scans in authored order. The pointer leads into `chests`, so changing that vector can invalidate
// it.
const ChestDetail* ChestAsset::Find(int32_t id) const {
    for (const ChestDetail& chest : chests)
        if (chest.id == id) return &chest;
    return nullptr;
}

}  // namespace gatehold
