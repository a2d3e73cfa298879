#pragma once
// What the chest dialog offers: a look at the contents, a purchase, or a free opening.

namespace gatehold {

enum class ChestAction { View = 0, Buy = 1, Open = 2 };

}  // namespace gatehold
