#pragma once
// The light half of JsonVisit.h: what a header needs to name an enumeration's stored names, a
// read error or the visitors, without pulling in the JSON library's full header. Code that reads
// or writes JSON includes platform/JsonVisit.h.
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>

namespace gatehold::platform {

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Specialise to read and write an enum by name; otherwise enums are their integer values.
template <class E>
struct EnumNames {
    static constexpr bool kNamed = false;
};

// The stored name of a named enumeration's member; `fallback` for a value without one.
template <class E>
std::string EnumMemberName(E value, std::string fallback = {}) {
    for (const auto& [member, text] : EnumNames<E>::kValues)
        if (member == value) return text;
    return fallback;
}

class JsonReader;
class JsonWriter;

}  // namespace gatehold::platform
