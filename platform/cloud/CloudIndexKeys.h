#pragma once
// What a store keeps beside each document so that a search is an indexed look-up: the pick key,
// the document's "Version", and, for a document of "<parent>/<n>/<child>", the family
// "<parent>/*/<child>" with its number n. Both stores write the same keys the same way, so a
// search picks the same record whichever store holds the records.
//
// The pick key is a mix of the document's path: an automatic id is drawn from the store's seeded
// stream, so the key is as random as the id and the same on every run; a document a store finds
// without its keys (left by another writer) gets from this function the key it would have had.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudValue.h"

namespace gatehold::platform {

struct CloudIndexKeys {
    int64_t pick = 0;
    std::optional<int64_t> version;
    std::optional<std::string> family;
    std::optional<int64_t> number;

    // The keys of the document at `collection`/<id>; `document` may be none for a stored text
    // that does not read (it is then no match of any version).
    static CloudIndexKeys Of(const std::string& collection, const std::string& path, const CloudValue* document);
    // A key from 0 to the largest int64, spread evenly over the paths.
    static int64_t PickKey(std::string_view path);
    // The family of numbered collections "<parent>/*/<child>".
    static std::string Family(const std::string& parent, const std::string& child) { return parent + "/*/" + child; }
    // The number a collection segment stands for: plain decimal, no sign, no leading zero, 32 bits.
    static std::optional<int64_t> Number(std::string_view segment);
};

}  // namespace gatehold::platform
