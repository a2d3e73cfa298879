#include "progression/ChestDetail.h"

namespace gatehold {

// Copies the base's `name`, since `chestName` may be empty after the move.
ChestDetail::ChestDetail(std::string chestName) : BaseData(std::move(chestName)) { displayName = name; }

}  // namespace gatehold
