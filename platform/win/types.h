// Basic types of the Win32 API as the programs use them.
//
// Handles are 32-bit values, as on the 32-bit platform the programs were written for, so that the
// records that carry them (NOTIFYICONDATAA, MSG, ...) keep their sizes. Each handle kind is its own
// type; 0 is the null handle and compares equal to nullptr.
#pragma once

#include <cstddef>
#include <cstdint>

namespace win {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using CHAR = char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using LPCVOID = const void*;
using DWORD_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using MMRESULT = UINT;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

template <class Tag>
struct Handle32 {
    std::uint32_t value = 0;

    constexpr Handle32() = default;
    constexpr Handle32(std::nullptr_t) {}
    explicit constexpr Handle32(std::uint32_t v) : value(v) {}

    explicit constexpr operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle32, Handle32) = default;
    friend constexpr bool operator==(Handle32 h, std::nullptr_t) { return h.value == 0; }
};

using HWND = Handle32<struct HWND_tag>;
using HANDLE = Handle32<struct HANDLE_tag>;
using HICON = Handle32<struct HICON_tag>;
using HMENU = Handle32<struct HMENU_tag>;
using HINSTANCE = Handle32<struct HINSTANCE_tag>;
using HKEY = Handle32<struct HKEY_tag>;
using HWAVEIN = Handle32<struct HWAVEIN_tag>;
using HWAVEOUT = Handle32<struct HWAVEOUT_tag>;
using HGLOBAL16 = WORD;

inline constexpr HANDLE INVALID_HANDLE_VALUE{0xFFFFFFFFu};

struct POINT {
    LONG x;
    LONG y;
};

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

inline constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
inline constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
inline constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }

} // namespace win
