// Wave devices (winmm): enumeration, capabilities, open, close and driver messages. The devices are
// those of the machine's wave drivers (platform/win/winmm_driver.h), numbered driver by driver in the
// order system.ini names them. No audio is streamed here: an open handle carries driver messages.
#pragma once

#include "platform/win/timers.h" // winmm's timers, and MMSYSERR_INVALPARAM
#include "platform/win/types.h"

namespace win {

inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
inline constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;
inline constexpr MMRESULT MMSYSERR_NOMEM = 7;
inline constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
inline constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
inline constexpr MMRESULT WAVERR_BADFORMAT = 32;

inline constexpr UINT WAVE_MAPPER = 0xFFFFFFFF;

// waveInOpen / waveOutOpen flags.
inline constexpr DWORD CALLBACK_TYPEMASK = 0x00070000;
inline constexpr DWORD CALLBACK_NULL = 0x00000000;
inline constexpr DWORD CALLBACK_WINDOW = 0x00010000;
inline constexpr DWORD CALLBACK_THREAD = 0x00020000;
inline constexpr DWORD CALLBACK_FUNCTION = 0x00030000;
inline constexpr DWORD CALLBACK_EVENT = 0x00050000;
inline constexpr DWORD WAVE_FORMAT_QUERY = 0x0001;
inline constexpr DWORD WAVE_ALLOWSYNC = 0x0002;
inline constexpr DWORD WAVE_MAPPED = 0x0004;

inline constexpr WORD WAVE_FORMAT_PCM = 1;
inline constexpr UINT MAXPNAMELEN = 32;

using MMVERSION = UINT;

#pragma pack(push, 1)
// Followed in memory by cbSize extra bytes, which belong to the format.
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

struct WAVEINCAPSA {
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    CHAR szPname[MAXPNAMELEN];
    DWORD dwFormats;
    WORD wChannels;
    WORD wReserved1;
};
static_assert(sizeof(WAVEINCAPSA) == 48);
static_assert(offsetof(WAVEINCAPSA, szPname) == 8 && offsetof(WAVEINCAPSA, dwFormats) == 40);
static_assert(offsetof(WAVEINCAPSA, wChannels) == 44);

struct WAVEOUTCAPSA {
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    CHAR szPname[MAXPNAMELEN];
    DWORD dwFormats;
    WORD wChannels;
    WORD wReserved1;
    DWORD dwSupport;
};
static_assert(sizeof(WAVEOUTCAPSA) == 52);
static_assert(offsetof(WAVEOUTCAPSA, szPname) == 8 && offsetof(WAVEOUTCAPSA, dwFormats) == 40);
static_assert(offsetof(WAVEOUTCAPSA, wChannels) == 44 && offsetof(WAVEOUTCAPSA, dwSupport) == 48);

UINT waveInGetNumDevs();
UINT waveOutGetNumDevs();

// Copies at most size bytes of the record.
MMRESULT waveInGetDevCapsA(UINT_PTR deviceId, WAVEINCAPSA* caps, UINT size);
MMRESULT waveOutGetDevCapsA(UINT_PTR deviceId, WAVEOUTCAPSA* caps, UINT size);

// The driver judges the format (with its extra bytes). Callbacks: CALLBACK_NULL, or CALLBACK_WINDOW with
// a window (or 0); the other kinds report MMSYSERR_NOTSUPPORTED, as nothing here streams audio. With
// WAVE_FORMAT_QUERY only asks whether the open would succeed, and handle may be NULL.
MMRESULT waveInOpen(HWAVEIN* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags);
MMRESULT waveOutOpen(HWAVEOUT* handle, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);

// The handle stays valid when the driver refuses to close it.
MMRESULT waveInClose(HWAVEIN handle);
MMRESULT waveOutClose(HWAVEOUT handle);

// Sends a message to the handle's driver and returns its answer. Closed or unknown handles give
// MMSYSERR_INVALHANDLE; the messages that winmm itself sends (open, close, count, capabilities) give
// MMSYSERR_INVALPARAM.
MMRESULT waveInMessage(HWAVEIN handle, UINT msg, DWORD_PTR param1, DWORD_PTR param2);
MMRESULT waveOutMessage(HWAVEOUT handle, UINT msg, DWORD_PTR param1, DWORD_PTR param2);

} // namespace win
