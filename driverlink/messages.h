// The card driver's private messages (DRV_USER + n) and the two standard wave-out volume messages,
// with the packing of their values. dwParam2 is always 0; dwParam1 is 0, a value, or the 16:16 address
// of a block (shared_block.h).
#pragma once

#include "platform/win/types.h"
#include "platform/win/winmm_driver.h"

namespace driverlink {

using win::DRV_USER;
using win::UINT;

// Wave-out control handles.
using win::WODM_GETVOLUME;                               // analog output: 4-byte block := packed volume pair
using win::WODM_SETVOLUME;                               // analog output: packed volume pair
inline constexpr UINT WODM_GETMUTE = DRV_USER + 0x01;    // analog output: 4-byte block := packed mute pair
inline constexpr UINT WODM_SETMUTE = DRV_USER + 0x02;    // analog output: packed mute pair
inline constexpr UINT WODM_STARTMETER = DRV_USER + 0x07; // output: starts the peak measurement
inline constexpr UINT WODM_STOPMETER = DRV_USER + 0x08;  // output: stops it
inline constexpr UINT WODM_GETPEAK = DRV_USER + 0x09;    // output: 8-byte block := peak pair
inline constexpr UINT WODM_GETROUTING = DRV_USER + 0x0A; // output: 4-byte block := playback routing word
inline constexpr UINT WODM_SETROUTING = DRV_USER + 0x0B; // output: routing word; non-zero result = refused
inline constexpr UINT WODM_GETDIGFORMAT = DRV_USER + 0x0D; // digital output: 4-byte block := 1 audio, 0 not
inline constexpr UINT WODM_SETDIGFORMAT = DRV_USER + 0x0E; // digital output: 1 audio, 0 non-audio
inline constexpr UINT WODM_GETDEVNODE = DRV_USER + 0x11;   // analog output: 4-byte block := device node

// Wave-in control handles.
inline constexpr UINT WIDM_GETVOLUME = DRV_USER + 0x32;    // analog input: 4-byte block := packed level pair
inline constexpr UINT WIDM_SETVOLUME = DRV_USER + 0x33;    // analog input: packed level pair
inline constexpr UINT WIDM_GETROUTING = DRV_USER + 0x34;   // input: 4-byte block := routing word
inline constexpr UINT WIDM_SETROUTING = DRV_USER + 0x35;   // input: routing word
inline constexpr UINT WIDM_STARTMETER = DRV_USER + 0x38;   // input: starts the peak measurement
inline constexpr UINT WIDM_STOPMETER = DRV_USER + 0x39;    // input: stops it
inline constexpr UINT WIDM_GETPEAK = DRV_USER + 0x3A;      // input: 8-byte block := peak pair
inline constexpr UINT WIDM_GETINPUTRATE = DRV_USER + 0x3F; // digital input: 4-byte block := Hz, 0 = no lock
inline constexpr UINT WIDM_GETMUTE = DRV_USER + 0x42;      // analog input: 4-byte block := packed mute pair
inline constexpr UINT WIDM_SETMUTE = DRV_USER + 0x43;      // analog input: packed mute pair

// A stereo pair in one word: left in the low 16 bits, right in the high 16 bits.
constexpr win::DWORD PackPair(win::WORD left, win::WORD right) {
    return win::MAKELONG(left, right);
}
constexpr win::WORD PairLeft(win::DWORD pair) {
    return win::LOWORD(pair);
}
constexpr win::WORD PairRight(win::DWORD pair) {
    return win::HIWORD(pair);
}

// Flags inside a pair: 0xFFFF set, 0 clear.
inline constexpr win::WORD kPairFlagSet = 0xFFFF;

// Byte n (0 lowest) of a routing word, and the word with it replaced.
constexpr win::BYTE RoutingByte(win::DWORD word, int n) {
    return win::BYTE(word >> (8 * n));
}
constexpr win::DWORD WithRoutingByte(win::DWORD word, int n, win::BYTE value) {
    return (word & ~(win::DWORD(0xFF) << (8 * n))) | (win::DWORD(value) << (8 * n));
}

} // namespace driverlink
