/*
 * Gives a record named in code a random id, which is not compared with ids already in use.
 */
#include "framework/definitions/BaseData.h"

#include <limits>
#include <utility>

#include "platform/Random.h"

namespace gatehold {

BaseData::BaseData(std::string recordName) : id(NewId()), name(std::move(recordName)) {}

int32_t BaseData::NewId() { return platform::Random::Default().Range(0, std::numeric_limits<int32_t>::max()); }

}  // namespace gatehold
