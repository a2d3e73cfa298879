/*
 * Looks packages up by product key and checks the authored package data for mistakes. Validate
 * gathers text lines in stages: the generic checks, then the keys, cash packs and promotion
 * lengths of each package, then the reward rows, and last the rank rows that name a package.
 * Problems are only reported and the data stays as it is, so an empty list means that no stage had
 * anything to say.
 */
#include "services/IAPPackageAsset.h"

#include <map>
#include <utility>

#include "framework/definitions/AssetCheck.h"
#include "progression/ranks/RankReferences.h"

namespace gatehold {

const IAPPackage* IAPPackageAsset::Find(const std::string& productId) const {
    if (productId.empty()) return nullptr;
    // Both keys of a package are tried before the next package, so an earlier package's promotion
    // key wins over a later package's normal key.
    for (const IAPPackage& package : datas)
        if (package.productId == productId || package.promoteProductId == productId) return &package;
    return nullptr;
}

std::vector<std::string> IAPPackageAsset::Validate() const {
    std::vector<std::string> problems = BaseGroupAsset::Validate();
    AssetCheck check(ResourcePath() + ".json");

    // Find takes the first package of a key, so a later package sharing it can never be taken.
    std::map<std::string, std::pair<size_t, std::string>> keys;
    // Records the first user of a key; try_emplace leaves an existing entry alone. The index lets
    // one package use the same key twice: if package 2 has "a" as its normal and its promotion
    // key, nothing is reported, but when package 5 then claims "a", it is reported against package
    // 2's field.
    auto claim = [&](size_t index, const std::string& record, const char* field, const std::string& key) {
        auto [first, added] = keys.try_emplace(key, index, record + "." + field);
        if (!added && first->second.first != index)
            check.Add(record, field,
                      "the product key \"" + key + "\" is already used by " + first->second.second +
                          ": purchases under it grant that package");
    };
    for (size_t i = 0; i < datas.size(); ++i) {
        const IAPPackage& package = datas[i];
        const std::string record = AssetCheck::Record("datas", i, package);
        if (package.productId.empty())
            check.Add(record, "productId", "empty: the package cannot be taken");
        else
            claim(i, record, "productId", package.productId);
        if (!package.promoteProductId.empty()) claim(i, record, "promoteProductId", package.promoteProductId);
        // A cash pack's confirmation shows the amount of the grant's first row as the diamonds
        // received; rows are granted chests first, then currencies.
        if (package.productId.find("cash") != std::string::npos &&
            (package.reward.rewards.empty() || package.reward.rewards.front().type != RewardType::Currency))
            check.Add(record, "reward",
                      "a cash pack (its product key holds \"cash\") must start with a currency row and have no chest "
                      "row: its confirmation shows the first row's amount as the diamonds received");
        // Zero passes. The length is checked only for a package that starts its promotion on
        // activation, which is when UserStore reads it.
        if (package.promoteOnActive && package.promoteDuration < 0)
            check.Add(record, "promoteDuration",
                      "negative (" + std::to_string(package.promoteDuration) + "): the promotion would end before it starts");
    }
    for (std::string& line : check.Take()) problems.push_back(std::move(line));
    for (size_t i = 0; i < datas.size(); ++i)
        for (std::string& line :
             ValidateReward(datas[i].reward, ResourcePath() + ".json: " + AssetCheck::Record("datas", i, datas[i]) + ".reward"))
            problems.push_back(std::move(line));

    // The int32_t argument picks the inherited look-up by package id, not the one by product key
    // above.
    for (std::string& line : CheckRankReferences(&RankConfig::iapPackageId, "iapPackageId",
                                                 [this](int32_t id) { return Find(id) != nullptr; },
                                                 "package of " + ResourcePath() + ".json"))
        problems.push_back(std::move(line));
    return problems;
}

}  // namespace gatehold
