#pragma once
// A sprite named by its resource path; empty: none. Shared, never copied pixel by pixel.
#include <string>

namespace gatehold {

struct SpriteRef {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

}  // namespace gatehold
