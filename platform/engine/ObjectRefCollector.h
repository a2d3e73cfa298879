#pragma once
// Lists the object references among a record's stored values (see ObjectRef.h).
#include <type_traits>
#include <vector>

#include "platform/JsonVisit.h"
#include "platform/engine/ObjectRef.h"

namespace gatehold::platform {

// A member-list visitor that lists the object references among a record's values, in member
// order (a copied tree re-points its references with it). A value that holds references of its
// own kind lists them through `CollectRefs(collector)`.
class ObjectRefCollector {
public:
    explicit ObjectRefCollector(std::vector<ObjectRefBase*>& out) : out_(out) {}
    template <class T>
    void operator()(const char* /*key*/, T& field) {
        Collect(field);
    }
    template <class T>
    void Collect(T& value) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<ObjectRefBase, U>) {
            out_.push_back(&value);
        } else if constexpr (requires { value.CollectRefs(*this); }) {
            value.CollectRefs(*this);
        } else if constexpr (IsVector<U>::value) {
            if constexpr (!std::is_same_v<typename U::value_type, bool>)
                for (auto& item : value) Collect(item);
        } else if constexpr (IsOptional<U>::value) {
            if (value) Collect(*value);
        } else if constexpr (IsStringMap<U>::value) {
            for (auto& entry : value) Collect(entry.second);
        } else if constexpr (std::is_class_v<U> && requires { value.Visit(*this); }) {
            value.Visit(*this);
        }
    }

private:
    std::vector<ObjectRefBase*>& out_;
};

}  // namespace gatehold::platform
