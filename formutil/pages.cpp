/*
 * Translates between a page and its zero-based index; a page control without pages has no valid
 * index.
 */
#include "formutil/pages.h"

#include "platform/vcl/exceptions.h"

namespace formutil {

vcl::TTabSheet* GetPageByIndex(vcl::TPageControl* pageControl, int index) {
    return pageControl->Pages(index);
}

int GetPageIndex(vcl::TPageControl* pageControl, vcl::TTabSheet* page) {
    for (int i = 0; i < pageControl->PageCount(); ++i)
        if (pageControl->Pages(i) == page)
            return i;
    vcl::Abort();
}

} // namespace formutil
