/*
 * Answers metric queries from an adjustable screen size and fixed values for frames, caption,
 * icons and minimum window size.
 */
#include "platform/win/metrics.h"

#include <atomic>

namespace win {

namespace {
// Each value is atomic by itself, so reading needs no lock; width and height are not changed as
// one step.
std::atomic<int> screenWidth{800};
std::atomic<int> screenHeight{600};
} // namespace

void SetScreenSize(int width, int height) {
    screenWidth = width;
    screenHeight = height;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return screenWidth;
    case SM_CYSCREEN:
        return screenHeight;
    case SM_CYCAPTION:
        return kCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kThinBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kSizeFrame;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    // An index not listed gives 0, not an error.
    default:
        return 0;
    }
}

} // namespace win
