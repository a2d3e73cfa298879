#pragma once
// A number of stored values that must lie within bounds: read through JsonVisit, a value outside
// them (or not a number) is an error naming where it is.
//     InRange<float> volume{volume_, 0, 1};
//     v("volume", volume);
//     volume_ = volume.value;
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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

}  // namespace gatehold::platform
