#pragma once
// A label counting up from 0 to a figure over a few seconds of game time, linearly, as result
// screens reveal what a match earned. `show` writes a count as the label shows it; `done` runs
// once the end figure is shown. The tween is bound to the label's object.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Tween.h"
#include "platform/ui/Text.h"

namespace gatehold {

platform::Tween::Ptr CountUpText(platform::Text& text, int32_t to, double seconds, std::function<std::string(int64_t)> show,
                                 std::function<void()> done);

}  // namespace gatehold
