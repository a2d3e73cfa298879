#pragma once
#include <vector>

#include "framework/boot/SingletonScriptObject.h"
#include "presentation/audio/MusicConfig.h"

namespace gatehold {

// The global settings asset.
class GlobalConfig : public SingletonScriptObject<GlobalConfig> {
    GATEHOLD_ASSET(GlobalConfig)
public:
    // Kept only in a debug build, as verboseLog is; the boot clears it otherwise.
    bool cheatEnabled = false;
    bool adsEnabled = true;
    // Kept only in a debug build; the boot clears it otherwise.
    bool verboseLog = true;
    std::vector<MusicConfig> ingameMusics;
    std::vector<MusicConfig> menuMusics;

    template <class V>
    void Visit(V& v) {
        v("cheatEnabled", cheatEnabled);
        v("adsEnabled", adsEnabled);
        v("verboseLog", verboseLog);
        v("ingameMusics", ingameMusics);
        v("menuMusics", menuMusics);
    }

    // The application's data folder + "/_Game/Scripts/_gen", made when missing.
    static std::string GenPath();
};

}  // namespace gatehold
