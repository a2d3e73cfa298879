#pragma once
// A number of stored values that must lie within bounds: read through JsonVisit, a value outside
// them (or not a number) is an error naming where it is. A member list names such a member with
//     VisitInRange(v, "volume", volume_, 0.0f, 1.0f);
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/JsonVisit.h"

namespace gatehold::platform {

template <class T>
struct InRange {
    T value;
    T min;
    T max;
    void ReadJson(const nlohmann::json& j, const std::string& where) {
        T v{};
        ReadJsonValue(j, v, where);
        if (!(v >= min && v <= max))
            throw JsonReadError(where + ": expected a value from " + Text(min) + " to " + Text(max));
        value = v;
    }
    nlohmann::json WriteJson() const { return nlohmann::json(value); }

private:
    static std::string Text(T v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
};

// Visits `field` as the member `name`, which must lie from `min` to `max`: a reader takes the
// value it found (or leaves the field as it was), a writer writes the field. An enumeration is
// stored as its number.
template <class V, class T>
void VisitInRange(V& v, const char* name, T& field, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    if constexpr (std::is_enum_v<T>) {
        using N = std::underlying_type_t<T>;
        InRange<N> ranged{static_cast<N>(field), static_cast<N>(min), static_cast<N>(max)};
        v(name, ranged);
        field = static_cast<T>(ranged.value);
    } else {
        InRange<T> ranged{field, min, max};
        v(name, ranged);
        field = ranged.value;
    }
}

}  // namespace gatehold::platform
