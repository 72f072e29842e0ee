// 16-bit global memory, the WOW32 calls: blocks that a 16-bit driver reaches by their 16:16 address
// (selector in the high word, offset in the low word) and 32-bit code through a flat pointer. The
// blocks live in the machine's shared arena (platform/win/wow16_arena.h), so an address handed to
// another process of the machine (rundll.exe) means the same bytes there.
//
// Test switches, because the programs have paths for a failed allocation:
// - FailNextWow16Allocation(): the next WOWGlobalAllocLock16 of this process fails.
// - ZORV_WOW16_FAIL=N in the environment: the N-th WOWGlobalAllocLock16 call of the process fails
//   (counting from 1, every call counted).
#pragma once

#include "platform/win/types.h"

namespace win {

inline constexpr WORD GMEM_FIXED = 0x0000;
inline constexpr WORD GMEM_MOVEABLE = 0x0002; // accepted; nothing ever moves
inline constexpr WORD GMEM_ZEROINIT = 0x0040;

// Allocates and locks size bytes (1 to 64 KiB). Returns the block's 16:16 address, offset 0, and
// stores its 16-bit handle (equal to the selector here); 0 on failure, with the last error set and
// the handle 0.
DWORD WOWGlobalAllocLock16(WORD flags, DWORD size, HGLOBAL16* handle16);

// The flat address of vp when size bytes from it lie in one live block, else NULL. Only
// protected-mode addresses exist here: protectedMode FALSE gives NULL.
LPVOID WOWGetVDMPointer(DWORD vp, DWORD size, BOOL protectedMode);
// The same, for a pointer kept a long time; blocks never move here, so fixing changes nothing and
// Unfix has nothing to undo.
LPVOID WOWGetVDMPointerFix(DWORD vp, DWORD size, BOOL protectedMode);
void WOWGetVDMPointerUnfix(DWORD vp);

// Unlocks and frees the block of vp's selector. As GlobalFree does, it returns 0 when the block was
// freed and the block's handle (vp's selector) when it was not (ERROR_INVALID_HANDLE); a null
// selector frees nothing and returns 0.
HGLOBAL16 WOWGlobalUnlockFree16(DWORD vp);

// This platform's own call, for a block that another process may still write after its holder is done
// with it (a started program that outlived its time): the block passes to the process processId and stays
// allocated, its bytes given to no one else, until that process has ended; then it is freed like the
// blocks of any ended process. A process that has already ended frees it at once. Returns what
// WOWGlobalUnlockFree16 returns.
HGLOBAL16 WOWGlobalFreeWhenEnded16(DWORD vp, DWORD processId);

void FailNextWow16Allocation();

} // namespace win
