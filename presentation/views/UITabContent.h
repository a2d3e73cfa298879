#pragma once
// One page of a tab strip: the root of the page's nodes. Subclasses fill the page from the
// object a tab was added with.
#include <any>

#include "platform/engine/Component.h"

namespace gatehold {

class UITabContent : public platform::Component {
    GATEHOLD_TYPE(UITabContent)
public:
    virtual void SetContent(const std::any& /*content*/) {}
    void Show(bool show);
};

}  // namespace gatehold
