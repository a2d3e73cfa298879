#pragma once
// The mode's local board's hearts: child image i is red while i is below the hearts left, grey
// from there on. All red as the widget is activated, until its scope says otherwise.
#include <string>
#include <vector>

#include "battle/views/BrokerWidget.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Image.h"

namespace gatehold {

class UIHeart : public BrokerWidget {
    GATEHOLD_TYPE(UIHeart)
public:
    // The scope followed.
    std::string key = "Heart";

    template <class V>
    void Visit(V& v) {
        v("key", key);
    }

protected:
    void OnEnable() override;
    const Scopes& ObservedScopes() const override;
    void Redraw(GameManager& manager, const Scopes& scopes) override;

private:
    const std::vector<platform::Ref<platform::Image>>& Images();
    void Paint(int32_t hearts);

    mutable Scopes scopes_;
    bool imagesFound_ = false;
    std::vector<platform::Ref<platform::Image>> images_;
};

}  // namespace gatehold
