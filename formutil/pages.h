// Page-control lookups of the state store.
#pragma once

#include "platform/vcl/page_control.h"
#include "platform/vcl/tab_sheet.h"

namespace formutil {

// The page at index (EListError outside the pages).
vcl::TTabSheet* GetPageByIndex(vcl::TPageControl* pageControl, int index);
// The index of page among the pages; the silent abort (EAbort) when it is not one of them, as when no
// page is active.
int GetPageIndex(vcl::TPageControl* pageControl, vcl::TTabSheet* page);

} // namespace formutil
