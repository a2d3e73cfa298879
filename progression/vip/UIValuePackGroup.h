#pragma once
// The value-pack list: every rank's value pack the player holds is a page of the pager on the
// list's object, and the node around the list shows only while there is at least one.
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "presentation/views/UIPageSwiper.h"
#include "services/offers/UIIAPPackageGroup.h"

namespace gatehold {

class UIValuePackGroup : public UIIAPPackageGroup {
    GATEHOLD_TYPE(UIValuePackGroup)
public:
    // The node around the list (its title and frame); shown while a record is listed.
    platform::ObjectRef<platform::GameObject> containerNode;

    template <class V>
    void Visit(V& v) {
        UIIAPPackageGroup::Visit(v);
        v("containerNode", containerNode);
    }

    // The pager on the list's object; none when the layout left it out.
    UIPageSwiper* PageSwiper();

    // One page per listed record, laid out again; the container node by whether any is listed.
    void OnPostUpdatePackages() override;

private:
    platform::Ref<UIPageSwiper> pageSwiper_;
    bool pageSwiperLooked_ = false;
};

}  // namespace gatehold
