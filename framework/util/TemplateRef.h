#pragma once
// A scene-object template: the resource path of the prefab that builds it; empty: none.
#include <string>

namespace gatehold {

struct TemplateRef {
    std::string path;

    explicit operator bool() const { return !path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace gatehold
