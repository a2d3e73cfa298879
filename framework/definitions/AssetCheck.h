#pragma once
// Collects the problems found in a loaded settings asset, one line each, naming the file, the
// record and the field: `GameAssets/ItemAsset.json: items[2] (id 17, "Knight").definitionId: ...`.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/definitions/BaseData.h"

namespace gatehold {

class AssetCheck {
public:
    // `file` as the asset is stored: "GameAssets/<Type>.json".
    explicit AssetCheck(std::string file) : file_(std::move(file)) {}

    // `list[index] (id N, "name")`.
    static std::string Record(const std::string& list, size_t index, const BaseData& record);

    // `<file>: <record>.<field>: <problem>`; an empty field names the record itself.
    void Add(const std::string& record, const std::string& field, const std::string& problem);

    // Reports every record whose id (and, with `names`, whose name) an earlier record of the same
    // list already has: lookups take the first match, so the later one is unreachable.
    template <class R>
    void Unique(const std::string& prefix, const std::string& list, const std::vector<R>& records, bool names) {
        std::set<int32_t> ids;
        std::set<std::string> seen;
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string record = prefix + Record(list, i, records[i]);
            if (!ids.insert(records[i].id).second)
                Add(record, "id", "the id is already used by an earlier entry of " + list);
            if (names && !seen.insert(records[i].name).second)
                Add(record, "name", "the name is already used by an earlier entry of " + list);
        }
    }

    std::vector<std::string>& Lines() { return lines_; }
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::string file_;
    std::vector<std::string> lines_;
};

}  // namespace gatehold
