// The kernel handles of this process. Open files, file searches and started processes share one table
// of 32-bit handle values, as on Windows. A value is not reused while the process lives (until the
// 32-bit space wraps), so a stale handle fails with ERROR_INVALID_HANDLE instead of reaching another
// object.
#pragma once

#include <functional>
#include <memory>

#include "platform/win/errors.h"
#include "platform/win/types.h"

namespace win {

// What a HANDLE names. The object lives while its handle does or a call is using it.
class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Searches are ended by FindClose, not by CloseHandle.
    virtual bool ClosesWithCloseHandle() const { return true; }
};

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object);

// The object of a handle, or nothing for null, stale and unknown values.
std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle);

// Removes the handle when accept says yes to its object.
bool RemoveKernelObject(HANDLE handle, const std::function<bool(const KernelObject&)>& accept);

// The handle's object when it is a T; otherwise sets ERROR_INVALID_HANDLE and returns nothing.
template <class T> std::shared_ptr<T> KernelObjectOf(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(FindKernelObject(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

BOOL CloseHandle(HANDLE handle);

} // namespace win
