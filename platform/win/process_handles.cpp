/*
 * Maps handle values to shared objects in one process-wide table guarded by a mutex. Adding issues
 * a new value, finding returns a shared reference that outlasts the removal of the handle, and
 * removing drops the table's own reference.
 */
#include "platform/win/process_handles.h"

#include <mutex>
#include <unordered_map>

namespace win {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::uint32_t, std::shared_ptr<KernelObject>> objects;
    // The last value issued, so the first handle is 4. After 0xFFFFFFFC it wraps to 0, which
    // AddKernelObject skips.
    std::uint32_t last = 0;
};

Table& table() {
    // Created on first use, which C++ makes safe when several threads arrive at once.
    static Table t;
    return t;
}

} // namespace

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    // Multiples of 4 as on Windows; never 0, never INVALID_HANDLE_VALUE, never one in use.
    do
        t.last += 4;
    while (t.last == 0 || t.objects.contains(t.last));
    t.objects.emplace(t.last, std::move(object));
    return HANDLE(t.last);
}

std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(handle.value);
    return it == t.objects.end() ? nullptr : it->second;
}

// accept runs with the table locked, so it must not call back into the table: the mutex is not
// recursive.
bool RemoveKernelObject(HANDLE handle, const std::function<bool(const KernelObject&)>& accept) {
    std::shared_ptr<KernelObject> removed; // released after the lock: closing may take time
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(handle.value);
    if (it == t.objects.end() || !accept(*it->second))
        return false;
    removed = std::move(it->second);
    t.objects.erase(it);
    return true;
}

// An object that refuses CloseHandle stays in the table and gives the same error as an unknown
// handle.
BOOL CloseHandle(HANDLE handle) {
    if (RemoveKernelObject(handle, [](const KernelObject& o) { return o.ClosesWithCloseHandle(); }))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

} // namespace win
