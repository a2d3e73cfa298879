#pragma once
// A quest action as the game knows it (its name is one of the game's action texts) and the kinds
// of its three arguments.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/definitions/BaseDefinition.h"
#include "platform/JsonTypes.h"

namespace gatehold {

enum class ActionParamType : int32_t { None = 0, Currency = 1, Item = 2, Chest = 3, Quest = 4 };

class ActionDefinition : public BaseDefinition {
public:
    static constexpr size_t kParamCount = 3;
    // Exactly kParamCount entries, one per argument; the asset check reports any other count.
    std::vector<ActionParamType> paramTypes = std::vector<ActionParamType>(kParamCount, ActionParamType::None);

    ActionDefinition() = default;
    explicit ActionDefinition(std::string actionName) : BaseDefinition(std::move(actionName)) {}

    template <class V>
    void Visit(V& v) {
        BaseDefinition::Visit(v);
        v("paramTypes", paramTypes);
    }
};

}  // namespace gatehold

namespace gatehold::platform {
template <>
struct EnumNames<gatehold::ActionParamType> {
    static constexpr bool kNamed = true;
    static constexpr std::array<std::pair<gatehold::ActionParamType, const char*>, 5> kValues{
        {{gatehold::ActionParamType::None, "None"},
         {gatehold::ActionParamType::Currency, "Currency"},
         {gatehold::ActionParamType::Item, "Item"},
         {gatehold::ActionParamType::Chest, "Chest"},
         {gatehold::ActionParamType::Quest, "Quest"}}};
};
}  // namespace gatehold::platform
