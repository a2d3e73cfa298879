#pragma once
// A stage of a level table.
#include <cstdint>

#include "framework/definitions/BaseData.h"

namespace gatehold {

class BaseStageConfig : public BaseData {
public:
    int32_t stage = 0;

    template <class V>
    void Visit(V& v) {
        BaseData::Visit(v);
        v("stage", stage);
    }
};

}  // namespace gatehold
