#pragma once
// The local board's income bar: empty at each "Revenue", then, while the board's income ticks,
// filling linearly over GameConfig revenueInterval seconds of game time.
#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"

namespace gatehold {

class UIRevenueProgress : public BrokerWidget {
    GATEHOLD_TYPE(UIRevenueProgress)
public:
    // A filled image; when not set, the first one on the widget or below it.
    platform::ObjectRef<platform::Image> image;

    template <class V>
    void Visit(V& v) {
        v("image", image);
    }

protected:
    void OnCreated() override;
    void Update() override;
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;

private:
    bool running_ = false;
    float from_ = 0;
    float interval_ = 0;
};

}  // namespace gatehold
