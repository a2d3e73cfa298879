#pragma once
// Kept apart from BaseData.h so that every definition's header need not include the JSON library.
#include <concepts>

#include "framework/definitions/BaseData.h"
#include "platform/JsonVisit.h"

namespace gatehold {

// A copy of the record through its saved fields (so a record's in-memory views are rebuilt in
// the copy and it shares no list with the source), of the same class, with a fresh id.
// Writing runs the source's before-write step, as every write does.
template <class T>
    requires std::derived_from<T, BaseData> && std::default_initializable<T>
T Clone(const T& source) {
    const nlohmann::json saved = platform::WriteJson(source);
    T copy;
    platform::ReadJson(saved, copy, "clone of \"" + source.name + "\"");
    copy.id = BaseData::NewId();
    return copy;
}

}  // namespace gatehold
