#pragma once
// The screen layouts: every prefab under Prefabs/UI builds, and each component that needs parts
// of its layout (a button, a label, a medal) finds them, so that a layout that lost one is
// refused by the check rather than failing on the first tap.
#include "app/ContentCheck.h"
#include "platform/Localization.h"

namespace gatehold {

// `texts`: the texts table the check read.
AssetReport CheckLayouts(const platform::Localization::Table& texts);

}  // namespace gatehold
