/*
 * Keeps a list of resource paths with the reason each failed, held in engine-scoped state. Failed
 * adds or updates an entry, Loaded removes it, and All hands out the live list rather than a copy.
 */
#include "framework/boot/AssetFailures.h"

#include <algorithm>

#include "platform/engine/EngineScopedState.h"

namespace gatehold {
namespace {

struct Failures {
    std::vector<std::pair<std::string, std::string>> list;
};
std::vector<std::pair<std::string, std::string>>& List() { return platform::EngineScopedState<Failures>().list; }

}  // namespace

void AssetFailures::Failed(const std::string& resourcePath, const std::string& reason) {
    auto& list = List();
    // A repeated failure keeps its place and changes only the reason; one that comes after Loaded
    // goes to the end.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == resourcePath; });
    if (it == list.end()) list.emplace_back(resourcePath, reason);
    else it->second = reason;
}

void AssetFailures::Loaded(const std::string& resourcePath) {
    std::erase_if(List(), [&](const auto& entry) { return entry.first == resourcePath; });
}

const std::vector<std::pair<std::string, std::string>>& AssetFailures::All() { return List(); }

}  // namespace gatehold
