#pragma once
// Base of the records that describe a kind of thing (currencies, items, stats, enumerations).
#include <string>
#include <utility>

#include "framework/definitions/BaseData.h"

namespace gatehold {

class BaseDefinition : public BaseData {
public:
    BaseDefinition() = default;
    explicit BaseDefinition(std::string definitionName) : BaseData(std::move(definitionName)) {}
};

}  // namespace gatehold
