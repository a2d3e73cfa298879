#include "framework/items/ItemRandomDetail.h"

#include <algorithm>
#include <utility>

#include "framework/util/ListExt.h"

namespace gatehold {

ItemRandomDetail::ItemRandomDetail(std::string tableName) : BaseData(std::move(tableName)), displayName(name) {}

const RandomDetail* ItemRandomDetail::DoRandom(platform::Random& rng) const {
    if (randoms.empty()) return nullptr;
    std::vector<const RandomDetail*> sorted;
    sorted.reserve(randoms.size());
    for (const RandomDetail& entry : randoms) sorted.push_back(&entry);
    ListExt::SortAsc(sorted, [](const RandomDetail* entry) { return entry->weight; });

    // 64 bits: a table of many large weights overflows 32, and a float running sum would stop
    // growing once it passes 2^24.
    auto weightOf = [](const RandomDetail* entry) { return static_cast<int64_t>(std::max(entry->weight, 0)); };
    int64_t total = 0;
    for (const RandomDetail* entry : sorted) total += weightOf(entry);

    // Both ends included, as a float range draw is: landing on the very end picks the first entry.
    const double r = static_cast<double>(rng.Value()) * static_cast<double>(total);
    int64_t running = 0;
    for (const RandomDetail* entry : sorted) {
        running += weightOf(entry);
        if (r < static_cast<double>(running)) return entry;
    }
    return sorted.front();
}

}  // namespace gatehold
