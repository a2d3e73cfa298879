/*
 * Derives the keys that searches look documents up by: a hash of the path, the document's integer
 * version, and a number and family taken from the collection path. They depend on the arguments
 * alone, so a change to the hash would make new keys disagree with those already written.
 */
#include "platform/cloud/CloudIndexKeys.h"

#include <charconv>
#include <limits>

namespace gatehold::platform {

int64_t CloudIndexKeys::PickKey(std::string_view path) {
    // FNV-1a, then a finaliser that spreads its bits: paths that differ in one letter land far apart.
    uint64_t h = 0xCBF29CE484222325ULL;
    // Reading bytes as unsigned gives the same hash whether or not plain char is signed.
    for (unsigned char c : path) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    h ^= h >> 30;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 27;
    h *= 0x94D049BB133111EBULL;
    h ^= h >> 31;
    // Dropping one bit keeps the key from ever being negative.
    return static_cast<int64_t>(h >> 1);
}

std::optional<int64_t> CloudIndexKeys::Number(std::string_view segment) {
    // Ten digits is the width of 2147483647, the largest number taken; "2147483648" passes here
    // and fails the range check below. "0" is accepted, "07" is not.
    if (segment.empty() || segment.size() > 10 || (segment.size() > 1 && segment[0] == '0')) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(segment.data(), segment.data() + segment.size(), value);
    // The end check refuses "12a", where parsing stops early without an error.
    if (ec != std::errc() || end != segment.data() + segment.size() || value < 0 ||
        value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return value;
}

CloudIndexKeys CloudIndexKeys::Of(const std::string& collection, const std::string& path, const CloudValue* document) {
    CloudIndexKeys keys;
    keys.pick = PickKey(path);
    if (document && document->is_object()) {
        auto found = document->find("Version");
        // An unsigned value too large for int64_t would turn negative in the conversion, so such a
        // document gets no version.
        if (found != document->end() && found->is_number_integer() &&
            !(found->is_number_unsigned() && found->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())))
            keys.version = found->get<int64_t>();
    }
    // "<parent...>/<n>/<child>": the last two segments of the collection path.
    const size_t childCut = collection.rfind('/');
    // The test for 0 also protects the next search, where childCut - 1 would wrap round to the
    // largest size.
    if (childCut == std::string::npos || childCut == 0) return keys;
    const size_t numberCut = collection.rfind('/', childCut - 1);
    if (numberCut == std::string::npos) return keys;
    // In "players/12/decks" the cuts are 7 and 10, so this takes 2 characters from 8, "12"; the
    // family comes from "players" and "decks".
    auto number = Number(std::string_view(collection).substr(numberCut + 1, childCut - numberCut - 1));
    if (!number) return keys;
    keys.number = number;
    keys.family = Family(collection.substr(0, numberCut), collection.substr(childCut + 1));
    return keys;
}

}  // namespace gatehold::platform
