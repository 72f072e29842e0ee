// Command identifiers of the system-menu entries that stand for objects (a window's option check
// boxes, its option panel, the about box).
//
// On the programs' original platform an entry carried the object's address as its identifier, and a
// window compared WM_SYSCOMMAND's wParam with the low 16 bits of each candidate's address. On a 64-bit
// host an address does not fit a menu identifier, and its low 16 bits need not tell two objects
// apart. So each object gets a small identifier of its own from a per-process table instead: from
// 0x0100 upwards in steps of 16, all below the system's SC_* commands (0xF000), with the low four
// bits clear because the system uses them in WM_SYSCOMMAND. An object keeps its identifier while it
// lives; a freed object's identifier goes back to the table.
//
//   // building:   AppendMenuA(menu, MF_STRING, SystemMenuIdOf(chkPeakMeter), ...)
//   // in WM_SYSCOMMAND, after the inherited handling:
//   if (ObjectOfSystemMenuId(message.WParam) == chkPeakMeter) ...
#pragma once

#include "platform/vcl/component.h"
#include "platform/win/types.h"

namespace formutil {

inline constexpr win::UINT kFirstSystemMenuId = 0x0100;
inline constexpr win::UINT kSystemMenuIdStep = 0x0010;
inline constexpr win::UINT kSystemMenuIdEnd = 0xF000;

// The object's identifier, made on first use; 0 for null (and, should every identifier be taken,
// for further objects: an entry with identifier 0 maps back to nothing).
win::UINT SystemMenuIdOf(vcl::TComponent* object);
// The object whose identifier wParam carries (its low four bits ignored), or null.
vcl::TComponent* ObjectOfSystemMenuId(win::WPARAM wParam);

} // namespace formutil
