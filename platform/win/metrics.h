// System metrics: the screen and the non-client sizes of the classic look.
#pragma once

#include "platform/win/types.h"

namespace win {

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;

inline constexpr LONG kCaptionHeight = 19;
inline constexpr LONG kSizeFrame = 4;
inline constexpr LONG kDialogFrame = 3;
inline constexpr LONG kThinBorder = 1;

int GetSystemMetrics(int index);

// The screen the windows live on (800 × 600 unless the presenter says otherwise).
void SetScreenSize(int width, int height);

} // namespace win
