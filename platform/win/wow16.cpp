/*
 * Puts the WOW32 calls on top of the machine's shared arena: arguments are checked and results
 * turned into 16:16 addresses, handles and last errors here, while wow16::Arena keeps the blocks.
 * When no arena can be opened, allocation fails for lack of memory, freeing reports an invalid
 * handle and address lookups give null.
 */
#include "platform/win/wow16.h"

#include <atomic>
#include <cstdlib>

#include "platform/win/errors.h"
#include "platform/win/wow16_arena.h"
#include "platform/win/wow16_owner.h"

namespace win {

namespace {

std::atomic<bool> failNext{false};
std::atomic<unsigned long> allocationCalls{0};

bool ShouldFail() {
    // Counted before either switch is looked at, so a call failed by failNext uses up a number
    // too.
    unsigned long call = ++allocationCalls;
    // exchange clears the flag as it reads it, so one request fails one call.
    if (failNext.exchange(false))
        return true;
    const char* nth = std::getenv("ZORV_WOW16_FAIL");
    return nth && *nth && std::strtoul(nth, nullptr, 10) == call;
}

} // namespace

HGLOBAL16 WOWGlobalFreeWhenEnded16(DWORD vp, DWORD processId) {
    HGLOBAL16 handle = HIWORD(vp);
    wow16::Arena* arena = handle ? wow16::Arena::Current() : nullptr;
    if (!handle || (arena && arena->HandOver(handle, wow16::StampOf(processId))))
        return 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
}

void FailNextWow16Allocation() {
    failNext = true;
}

DWORD WOWGlobalAllocLock16(WORD flags, DWORD size, HGLOBAL16* handle16) {
    if (handle16)
        *handle16 = 0;
    if (ShouldFail()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    if (size == 0 || size > wow16::kMaxBlockBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    wow16::Arena* arena = wow16::Arena::Current();
    WORD selector = arena ? arena->Allocate(size, flags & GMEM_ZEROINIT) : 0;
    if (!selector) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    if (handle16)
        *handle16 = selector;
    // The first slot's selector 0x000F gives the address 0x000F0000.
    return MAKELONG(0, selector);
}

LPVOID WOWGetVDMPointer(DWORD vp, DWORD size, BOOL protectedMode) {
    wow16::Arena* arena = protectedMode ? wow16::Arena::Current() : nullptr;
    return arena ? arena->Resolve(vp, size) : nullptr;
}

LPVOID WOWGetVDMPointerFix(DWORD vp, DWORD size, BOOL protectedMode) {
    return WOWGetVDMPointer(vp, size, protectedMode);
}

void WOWGetVDMPointerUnfix(DWORD) {}

HGLOBAL16 WOWGlobalUnlockFree16(DWORD vp) {
    // The selector alone names the block; an offset in vp is ignored.
    HGLOBAL16 handle = HIWORD(vp);
    wow16::Arena* arena = handle ? wow16::Arena::Current() : nullptr;
    if (!handle || (arena && arena->Free(handle)))
        return 0;
    SetLastError(ERROR_INVALID_HANDLE);
    return handle;
}

} // namespace win
