/*
 * Obtains 16-bit global memory through the WOW functions and gives access to it as 32-bit words.
 * AllocSharedBlock and FreeSharedBlock form a pair and must be given the same BlockAccess.
 */
#include "driverlink/shared_block.h"

#include <cstring>

namespace driverlink {

win::DWORD SharedBlock::Word(int index) const {
    win::DWORD value;
    // The index counts 4-byte words, so index 1 reads bytes 4 to 7. It is not checked: the block
    // must be held and large enough. memcpy makes no demand on alignment.
    std::memcpy(&value, static_cast<const char*>(flat) + 4 * index, sizeof value);
    return value;
}

void SharedBlock::SetWord(int index, win::DWORD value) const {
    std::memcpy(static_cast<char*>(flat) + 4 * index, &value, sizeof value);
}

bool AllocSharedBlock(win::WORD flags, win::DWORD size, BlockAccess access, SharedBlock& block) {
    // Emptied first, so that a failure leaves nothing to free. A block still held must be freed
    // before, as its address is lost here.
    block = SharedBlock{};
    win::HGLOBAL16 handle = 0;
    win::DWORD address = win::WOWGlobalAllocLock16(flags, size, &handle);
    if (!address)
        return false;
    // A fixed pointer stays valid while 16-bit code runs; a momentary one holds only until the
    // memory can move.
    win::LPVOID flat = access == BlockAccess::Fixed ? win::WOWGetVDMPointerFix(address, size, win::TRUE)
                                                    : win::WOWGetVDMPointer(address, size, win::TRUE);
    if (!flat) {
        // The memory is already locked at this point and would stay allocated otherwise.
        win::WOWGlobalUnlockFree16(address);
        return false;
    }
    block = SharedBlock{flat, address, handle};
    return true;
}

void FreeSharedBlock(SharedBlock& block, BlockAccess access) {
    if (!block.address)
        return;
    // The pointer has to be unfixed while the block still exists, hence before the free.
    if (access == BlockAccess::Fixed)
        win::WOWGetVDMPointerUnfix(block.address);
    win::WOWGlobalUnlockFree16(block.address);
    // With the address back at 0, a second call does nothing.
    block = SharedBlock{};
}

} // namespace driverlink
