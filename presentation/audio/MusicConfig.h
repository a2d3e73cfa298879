#pragma once
#include <cstdint>
#include <string>

namespace gatehold {

// A named music track: `audioClip` is the clip's resource path.
struct MusicConfig {
    int32_t id = 0;
    std::string name;
    std::string audioClip;

    template <class V>
    void Visit(V& v) {
        v("id", id);
        v("name", name);
        v("audioClip", audioClip);
    }

    bool operator==(const MusicConfig&) const = default;
};

}  // namespace gatehold
