#pragma once
// Base of the records that are one concrete thing of a kind. A detail names its definition only
// by id, so a definition can be replaced or removed without touching its details.
#include <cstdint>

#include "framework/definitions/BaseData.h"

namespace gatehold {

template <class T>
class BaseDetail : public BaseData {
public:
    int32_t definitionId = 0;

    BaseDetail() = default;
    // Named after the definition, with a fresh id.
    explicit BaseDetail(const T& definition) : BaseData(definition.name), definitionId(definition.id) {}

    // The definition with that id where this kind of detail keeps its definitions; none when
    // there is no such definition.
    virtual const T* GetDefinition(int32_t id) const = 0;
    // Looked up again on every call: none once the definition is gone.
    const T* Definition() const { return GetDefinition(definitionId); }

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("definitionId", definitionId);
    }
};

}  // namespace gatehold
