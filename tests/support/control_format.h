// The format of a control open: PCM 44100 Hz, 16 bit, stereo, followed by the tag "CTRL".
#pragma once

#include "platform/win/winmm.h"

namespace zorvtest {

#pragma pack(push, 1)
struct FormatWithExtra {
    win::WAVEFORMATEX format{win::WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 4};
    char extra[4] = {'C', 'T', 'R', 'L'};
};
#pragma pack(pop)

} // namespace zorvtest
