// Shared 16-bit blocks: 16-bit global memory that the driver gets by its 16:16 address and this side
// reaches through a flat pointer, momentary or fixed for a longer time.
#pragma once

#include "platform/win/types.h"
#include "platform/win/wow16.h"

namespace driverlink {

inline constexpr win::WORD kBlockZeroInit = win::GMEM_ZEROINIT;                             // 0x40
inline constexpr win::WORD kBlockZeroInitMovable = win::GMEM_ZEROINIT | win::GMEM_MOVEABLE; // 0x42

// The triple a holder keeps.
struct SharedBlock {
    win::LPVOID flat = nullptr;
    win::DWORD address = 0; // 16:16
    win::HGLOBAL16 handle = 0;

    explicit operator bool() const { return flat != nullptr; }
    win::DWORD Word(int index = 0) const;
    void SetWord(int index, win::DWORD value) const;
};

enum class BlockAccess { Momentary, Fixed };

// Allocates and locks the block and gets its flat pointer. False, with nothing held, when either fails.
bool AllocSharedBlock(win::WORD flags, win::DWORD size, BlockAccess access, SharedBlock& block);

// Unfixes a fixed pointer, unlocks and frees the block; the triple is emptied. An empty block is left.
void FreeSharedBlock(SharedBlock& block, BlockAccess access);

} // namespace driverlink
