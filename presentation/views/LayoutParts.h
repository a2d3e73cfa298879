#pragma once
// What a component of a screen layout cannot work without. A component that needs parts of its
// layout (a view's buttons, a dialog's labels) derives from this and names the fields its
// layout left unset; the content check builds every UI layout and reports them, so a layout that
// lost a part is refused before anyone plays on it instead of failing on the first tap.
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"

namespace gatehold {

class LayoutParts {
public:
    virtual ~LayoutParts() = default;
    // Appends the field name of each needed part that is unset.
    virtual void MissingParts(std::vector<std::string>& missing) const = 0;

protected:
    template <class T>
    static void Need(std::vector<std::string>& missing, const char* field, const platform::ObjectRef<T>& part) {
        if (!part) missing.emplace_back(field);
    }
    template <class T>
    static void Need(std::vector<std::string>& missing, const char* field, const std::vector<platform::ObjectRef<T>>& parts) {
        if (parts.empty()) {
            missing.emplace_back(field);
            return;
        }
        for (const auto& part : parts)
            if (!part) {
                missing.emplace_back(field);
                return;
            }
    }
};

}  // namespace gatehold
