#pragma once
// An in-match widget that shows one label: its own, or when none is set the first one on the
// widget or below it.
#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace gatehold {

class BrokerLabel : public BrokerWidget {
public:
    platform::ObjectRef<platform::Text> text;

    template <class V>
    void Visit(V& v) {
        v("text", text);
    }

protected:
    platform::Text* Label();
};

}  // namespace gatehold
