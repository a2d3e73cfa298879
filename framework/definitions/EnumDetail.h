#pragma once
// The chosen value of one authored enumeration for one detail: the value is the record's name,
// the enumeration its definition.
#include <cstdint>
#include <string>

#include "framework/definitions/BaseDetail.h"
#include "framework/definitions/EnumDefinition.h"

namespace gatehold {

class EnumDetail : public BaseDetail<EnumDefinition> {
public:
    EnumDetail() = default;
    // Holds the enumeration's first value; an enumeration without values throws
    // std::out_of_range (authoring only).
    explicit EnumDetail(const EnumDefinition& definition);

    // The first enumeration of the root definitions asset with that id.
    const EnumDefinition* GetDefinition(int32_t id) const override;
    const std::string& Value() const { return name; }
    std::string ToString() const override { return name; }

    template <class V>
    void Visit(V& v) {
        BaseDetail::Visit(v);
    }
};

}  // namespace gatehold
