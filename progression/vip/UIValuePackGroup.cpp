/*
 * Adds paging to the package list: after the base class's own update, the record count becomes the
 * pager's page count and decides whether the surrounding node shows. The pager lookup runs once,
 * even if it finds none.
 */
#include "progression/vip/UIValuePackGroup.h"

#include <algorithm>

namespace gatehold {

UIPageSwiper* UIValuePackGroup::PageSwiper() {
    if (!pageSwiperLooked_) {
        pageSwiperLooked_ = true;
        pageSwiper_ = platform::Ref<UIPageSwiper>(GetComponent<UIPageSwiper>());
    }
    return pageSwiper_.Get();
}

void UIValuePackGroup::OnPostUpdatePackages() {
    UIIAPPackageGroup::OnPostUpdatePackages();
    const int pages = static_cast<int>(Records().size());
    if (UIPageSwiper* swiper = PageSwiper()) {
        swiper->totalPages = pages;
        swiper->UpdateSize();
    }
    if (containerNode) containerNode->SetActive(pages > 0);
}

}  // namespace gatehold
