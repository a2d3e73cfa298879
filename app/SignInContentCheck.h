#pragma once
// The sign-in step's content: the ids of the boot scene's sign-in step name a shop and quest
// groups the assets hold, its dialog's layout is there with the dialog in it, and every status
// line it shows has a text in every language.
#include "app/ContentCheck.h"
#include "platform/Localization.h"

namespace gatehold {

AssetReport CheckSignIn(const platform::Localization::Table& texts);

}  // namespace gatehold
