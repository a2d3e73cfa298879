/*
 * Reloads the definition assets one after another and gathers a report for each: its path, a short
 * text of record counts, and its errors. Check does the common work, while Run supplies the asset
 * type and the wording of the counts. The security settings take a path of their own through
 * Get(). A failed asset does not stop the run, so one pass shows the problems of all of them.
 */
#include "framework/ContentCheck.h"

#include <functional>

#include "framework/GameDefinitionAsset.h"
#include "framework/GameSettingAsset.h"
#include "framework/GlobalConfig.h"
#include "framework/ItemAsset.h"
#include "framework/SecuritySettings.h"
#include "framework/TimerSetting.h"

namespace gatehold {
namespace {

// Loads the asset afresh and reports it; `counts` describes a loaded asset's records.
template <class T>
AssetReport Check(const std::function<std::string(const T&)>& counts) {
    AssetReport report{T::ResourcePath(), "", {}};
    T::Reload();
    const T* asset = T::Ins();
    if (!asset) {
        // A failed load gives this one error and leaves the counts empty, as there are no records
        // to count or validate.
        report.errors.push_back(T::LastFailure());
        return report;
    }
    report.counts = counts(*asset);
    // Decided at compile time: an asset type without a Validate() still compiles and reports its
    // counts alone.
    if constexpr (requires { asset->Validate(); }) {
        for (auto& e : asset->Validate()) report.errors.push_back(e);
    }
    return report;
}

std::string Count(size_t n, const char* what) { return std::to_string(n) + " " + what; }

}  // namespace

std::vector<AssetReport> ContentCheck::Run() {
    std::vector<AssetReport> reports;
    {
        // The counts text says only that the values are present; the values themselves stay out of
        // the report.
        AssetReport security{SecuritySettings::kResource, "", {}};
        if (SecuritySettings::Get())
            security.counts = "password, key and IV present";
        else
            security.errors.push_back(std::string(SecuritySettings::kResource) + ".json: missing or invalid (see the log)");
        reports.push_back(security);
    }
    // The asset type is spelled out because it can't be deduced from a lambda passed as a
    // std::function.
    reports.push_back(Check<GlobalConfig>([](const GlobalConfig& c) {
        return Count(c.menuMusics.size(), "menu tracks") + ", " + Count(c.ingameMusics.size(), "in-match tracks");
    }));
    reports.push_back(Check<GameDefinitionAsset>([](const GameDefinitionAsset& d) {
        return Count(d.userData.stats.size(), "user stats") + ", " + Count(d.userData.attributes.size(), "user attributes") +
               ", " + Count(d.currencies.size(), "currencies") + ", " + Count(d.items.size(), "item kinds") + ", " +
               Count(d.enums.size(), "enumerations");
    }));
    reports.push_back(Check<ItemAsset>([](const ItemAsset& a) { return Count(a.items.size(), "item details"); }));
    reports.push_back(Check<GameSettingAsset>([](const GameSettingAsset& s) {
        return Count(s.itemRandoms.size(), "random tables") + ", " + Count(s.currencyExchanges.size(), "exchange rows");
    }));
    reports.push_back(Check<TimerSetting>([](const TimerSetting& t) { return Count(t.timers.size(), "timers"); }));
    return reports;
}

}  // namespace gatehold
