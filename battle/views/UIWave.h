#pragma once
// The wave being played: the text of `term` with its parameter `waveParam` ("{wave}") set to
// the mode's CurrentWave ("Wave"); the analytics wave follows it.
#include <string>

#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"

namespace gatehold {

class UIWave : public BrokerWidget {
    GATEHOLD_TYPE(UIWave)
public:
    platform::ObjectRef<platform::Text> text;
    // The text key and the name of its parameter.
    std::string term = "TXT_WAVE";
    std::string waveParam = "wave";

    template <class V>
    void Visit(V& v) {
        v("text", text);
        v("term", term);
        v("waveParam", waveParam);
    }

protected:
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;
};

}  // namespace gatehold
