#pragma once
// What the package tests share: the user-block folders and clock, and a small package asset of
// their own: two always-on packs (one promoted on activation), and two value packs activated by
// the game (one promoted, one not).
#include <string>
#include <vector>

#include "framework/util/ListExt.h"
#include "tests/framework/UserBlockFixture.h"
#include "tests/platform/TempFolder.h"
#include "services/IAPPackageAsset.h"
#include "services/UserStore.h"

namespace gatehold::test {

inline const char* kStoreGroups = R"([{"id": 1, "name": "Cash Packs"}, {"id": 2, "name": "Value Packs"}])";

// One package row; `extra` holds further members, comma first.
inline std::string PackageRow(int id, int group, const std::string& productId, const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": "Package )" + std::to_string(id) + R"(", "groupId": )" +
           std::to_string(group) + R"(, "productId": ")" + productId + "\"" + extra + "}";
}

inline std::string StoreAsset(const std::vector<std::string>& rows, const std::string& groups = kStoreGroups) {
    std::string datas;
    for (const std::string& row : rows) datas += (datas.empty() ? "" : ",") + row;
    return R"({"datas": [)" + datas + R"(], "groups": )" + groups + "}";
}

inline std::vector<std::string> DefaultPackages() {
    return {
        PackageRow(11, 1, "gatehold.cash.small"),
        PackageRow(12, 1, "gatehold.starter", R"(, "promoteOnActive": true, "promoteDuration": 60)"),
        PackageRow(21, 2, "gatehold.valuepack.one",
                   R"(, "activeOnLoad": false, "promoteOnActive": true, "promoteDuration": 300, "promoteProductId": "gatehold.valuepack.one.promo")"),
        PackageRow(22, 2, "gatehold.valuepack.two", R"(, "activeOnLoad": false)"),
    };
}

class StoreFixture : public UserBlockFixture {
protected:
    void SetUp() override {
        UserBlockFixture::SetUp();
        WriteStore(StoreAsset(DefaultPackages()));
    }

    void WriteStore(const std::string& json) {
        Put(config_ / "GameAssets/IAPPackageAsset.json", json);
        IAPPackageAsset::Reload();
    }
    const IAPPackage& Package(int id) const { return *IAPPackageAsset::Ins()->Find(id); }

    // Local wall time on the test's day.
    static platform::DateTime Local(int hour, int minute) {
        return platform::DateTime(2026, 3, 14, hour, minute, 0, platform::DateTimeKind::Local);
    }
    void SetLocal(int hour, int minute) { clock_->Set(Local(hour, minute)); }

    // Owned records or plain pointers to them.
    template <class Records>
    static std::vector<int32_t> DetailIds(const Records& records) {
        return ListExt::Map(records, [](const auto& r) -> int32_t { return r->DetailId(); });
    }
};

}  // namespace gatehold::test
