#pragma once
// "+N", the local board's last income ("Revenue"): a positive one rises 100 units from where
// the label was made over a second, with its sound, then hides; an income of 0 only updates the
// text, which stays hidden.
#include "battle/views/BrokerWidget.h"
#include "platform/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Text.h"
#include "presentation/audio/SfxPlayer.h"

namespace gatehold {

class UIRevenueText : public BrokerWidget {
    GATEHOLD_TYPE(UIRevenueText)
public:
    static constexpr float kRise = 100;
    static constexpr float kSeconds = 1;

    platform::ObjectRef<platform::Text> text;
    platform::ObjectRef<SfxPlayer> sfxPlayer;

    template <class V>
    void Visit(V& v) {
        v("text", text);
        v("sfxPlayer", sfxPlayer);
    }

    platform::Vector2 StartPos{0, 0};

protected:
    void OnCreated() override;
    void OnDisable() override;
    void Update() override;
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;

private:
    void Place(float share);
    bool rising_ = false;
    float from_ = 0;
};

}  // namespace gatehold
