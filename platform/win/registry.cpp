/*
 * Serves the registry calls from hive files on disk. Each call takes the registry mutex, turns its
 * handle into an OpenKey (file, root name, path, rights) and looks that path up in the hive's tree
 * afresh, so a handle never holds a pointer into a tree. Reads go through ReadKey and copy their
 * results out while the mutex is held; changes run as a callback inside Hive::Change and say
 * whether the hive must be written. The handle table is shared by the whole process, and
 * RegistryTransaction holds the same recursive mutex across calls, so its own thread can go on
 * calling.
 */
#include "platform/win/registry.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <unordered_map>

#include "platform/win/errors.h"
#include "platform/win/machine.h"
#include "platform/win/regedit4.h"
#include "platform/win/registry_hive.h"

namespace win {

namespace fs = std::filesystem;
using reg::Key;
using reg::KeyPath;

namespace {

// What a handle stands for: a key of a hive, by its path from the hive's root.
struct OpenKey {
    fs::path file;
    std::string rootName;
    // Counted from the hive's root, not from the predefined key: below HKEY_CLASSES_ROOT it begins
    // with Software, Classes.
    KeyPath path;
    // The rights asked for when the handle was opened; Allowed tests later calls against them.
    REGSAM access = 0;
    bool predefined = false; // always there: an empty key until something is written into it
};

struct HandleTable {
    std::unordered_map<std::uint32_t, OpenKey> keys;
    std::uint32_t next = 0x100;
};

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

bool IsPredefined(HKEY h) {
    return h == HKEY_CLASSES_ROOT || h == HKEY_CURRENT_USER || h == HKEY_LOCAL_MACHINE;
}

// Copies out what a handle stands for. Predefined handles are worked out on each call and are not
// in the table; for an unknown handle out is left as it was.
LONG Resolve(HKEY h, OpenKey& out) {
    if (IsPredefined(h)) {
        fs::path dir = RegistryDir(MachineRoot());
        if (h == HKEY_CURRENT_USER)
            out = OpenKey{dir / "user.reg", "HKEY_CURRENT_USER", {}, KEY_ALL_ACCESS, true};
        else
            out = OpenKey{dir / "system.reg", "HKEY_LOCAL_MACHINE",
                          h == HKEY_CLASSES_ROOT ? KeyPath{"Software", "Classes"} : KeyPath{}, KEY_ALL_ACCESS,
                          true};
        return ERROR_SUCCESS;
    }
    auto it = Handles().keys.find(h.value);
    if (it == Handles().keys.end())
        return ERROR_INVALID_HANDLE;
    out = it->second;
    return ERROR_SUCCESS;
}

HKEY NewHandle(OpenKey key) {
    HandleTable& table = Handles();
    // Values are not reused soon, so a stale handle is found invalid rather than naming another key.
    while (table.keys.contains(table.next))
        table.next += 4;
    std::uint32_t value = table.next;
    // Wraps well before 0x80000000, where the predefined handles begin: after 0x7FFFFF00 the next
    // try is 0x100, and the loop above steps over numbers that are still open.
    table.next = value >= 0x7FFFFF00u ? 0x100 : value + 4;
    table.keys.emplace(value, std::move(key));
    return HKEY{value};
}

// "Software\Kestal" into its names; a trailing backslash is allowed, as on Windows.
LONG SplitSubKey(LPCSTR subKey, KeyPath& out) {
    // Null and "" both leave out empty, which callers take as the handle's own key.
    std::string_view s = subKey ? subKey : "";
    // Only one trailing backslash is dropped. "Software\\" with two of them still ends in one, so
    // the loop below meets an empty name and gives ERROR_BAD_PATHNAME.
    if (s.ends_with('\\'))
        s.remove_suffix(1);
    if (s.empty())
        return ERROR_SUCCESS;
    if (s.starts_with('\\'))
        return ERROR_BAD_PATHNAME;
    for (size_t start = 0;;) {
        // Without a further backslash find gives npos, and min turns that into the end of the
        // text. "Software\Kestal" is cut at 8, then from 9 to 15.
        size_t end = std::min(s.find('\\', start), s.size());
        std::string_view name = s.substr(start, end - start);
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        // The depth is tested before the name is added, so out never grows beyond kMaxDepth names.
        if (!reg::IsValidKeyName(name) || out.size() == reg::kMaxDepth)
            return ERROR_INVALID_PARAMETER;
        out.emplace_back(name);
        if (end == s.size())
            return ERROR_SUCCESS;
        start = end + 1;
    }
}

KeyPath Join(const KeyPath& a, const KeyPath& b) {
    KeyPath path = a;
    path.insert(path.end(), b.begin(), b.end());
    return path;
}

// The key a handle stands for and the names of a subkey below it.
LONG ResolveSubKey(HKEY h, LPCSTR subKey, OpenKey& key, KeyPath& sub) {
    // ERROR_SUCCESS is 0, so this form of if, used throughout, is entered only on failure.
    if (LONG error = Resolve(h, key))
        return error;
    return SplitSubKey(subKey, sub);
}

// A new handle to the subkey sub of parent.
HKEY NewSubKeyHandle(const OpenKey& parent, const KeyPath& sub, REGSAM access) {
    // Opening a predefined key with an empty subkey gives a table handle that is still marked
    // predefined, so it too reads as an empty key until something is written.
    return NewHandle(OpenKey{parent.file, parent.rootName, Join(parent.path, sub), access,
                             parent.predefined && sub.empty()});
}

// Every bit of rights must be there: a KEY_READ handle (0x20019) lacks KEY_SET_VALUE (0x0002) and
// is refused for writing.
bool Allowed(const OpenKey& k, REGSAM rights) {
    return (k.access & rights) == rights;
}

// The key a handle stands for, when the handle was opened with the rights.
LONG ResolveWith(HKEY h, REGSAM rights, OpenKey& out) {
    if (LONG error = Resolve(h, out))
        return error;
    return Allowed(out, rights) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE carry the same file and root name, so both work on one
// Hive and see each other's changes.
reg::Hive& HiveOf(const OpenKey& k) {
    return reg::HiveAt(k.file, k.rootName);
}

// The key of k as the file holds it now; valid until the next registry call.
LONG ReadKey(const OpenKey& k, const Key*& out) {
    // Static, so that the pointer handed out stays good after the return.
    static const Key empty;
    // Read may parse the file again and replace the whole tree, which is why a pointer from an
    // earlier ReadKey must not be kept.
    out = HiveOf(k).Read().Find(k.path);
    if (!out && k.predefined)
        out = &empty;
    return out ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Runs change on the key of k under its hive's lock. A predefined key that is not there yet is made
// when create is set (change must then succeed); otherwise the change finds nothing.
LONG ChangeKey(const OpenKey& k, bool create, const std::function<LONG(Key&, bool& changed)>& change) {
    return HiveOf(k).Change([&](Key& root, bool& changed) -> LONG {
        // Looked up inside the callback because Change may have re-read the file just before; a
        // Key found earlier could be gone.
        Key* key = root.Find(k.path);
        if (!key && !k.predefined)
            return ERROR_KEY_DELETED;
        if (!key && !create)
            return ERROR_FILE_NOT_FOUND;
        if (!key) {
            // Marked as changed before the inner change runs, so the new key is written even if
            // that change has nothing to add.
            key = &root.Create(k.path);
            changed = true;
        }
        return change(*key, changed);
    });
}

// A name into a caller's buffer of *size characters; *size becomes its length without the zero.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD size) {
    // On the way in *size counts the terminating zero: a name of 6 characters needs 7. With 6 the
    // call fails and leaves both buffer and *size untouched.
    if (*size <= name.size())
        return ERROR_MORE_DATA;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = DWORD(name.size());
    return ERROR_SUCCESS;
}

// Value data into a caller's buffer: *cbData becomes the size needed, the bytes are copied if they fit.
LONG CopyData(const reg::Value& v, LPDWORD type, LPBYTE data, LPDWORD cbData) {
    if (type)
        *type = v.type;
    if (!cbData)
        return ERROR_SUCCESS;
    // Must be worked out before *cbData is overwritten. For 4 bytes of data and a buffer of 2,
    // *cbData becomes 4, nothing is copied and the result is ERROR_MORE_DATA; with null data the
    // same call succeeds as a size query.
    bool fits = *cbData >= v.data.size();
    *cbData = DWORD(v.data.size());
    if (!data)
        return ERROR_SUCCESS;
    if (!fits)
        return ERROR_MORE_DATA;
    std::copy(v.data.begin(), v.data.end(), data); // memcpy may not take an empty value's null data
    return ERROR_SUCCESS;
}

} // namespace

// Opens the subkey, creating it first if the tree lacks it. Only the creation needs
// KEY_CREATE_SUB_KEY on hKey; the rights of the new handle are those in samDesired.
LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM samDesired,
                     const SECURITY_ATTRIBUTES*, PHKEY phkResult, LPDWORD lpdwDisposition) {
    std::lock_guard lock(reg::RegistryMutex());
    // The result is nulled before anything else can fail, so after any later error the caller
    // holds a null handle.
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey parent;
    KeyPath sub;
    if (LONG error = ResolveSubKey(hKey, lpSubKey, parent, sub))
        return error;
    // SplitSubKey limits only the names in lpSubKey; the limit holds for the whole path from the
    // hive's root, so the parent's depth is added here.
    if (parent.path.size() + sub.size() > reg::kMaxDepth)
        return ERROR_INVALID_PARAMETER;
    const Key* base;
    if (LONG error = ReadKey(parent, base))
        return error;
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    if (!base->Find(sub)) {
        if (!Allowed(parent, KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        // The create flag lets a predefined key that is not in the file yet be made along with its
        // first subkey.
        LONG error = ChangeKey(parent, true, [&](Key& key, bool& changed) {
            // The lookup above was made without the hive's lock, so another process may have made
            // the key since. The disposition therefore follows what Create reports under the lock.
            bool made = false;
            key.Create(sub, &made);
            if (made) {
                changed = true;
                disposition = REG_CREATED_NEW_KEY;
            }
            return LONG(ERROR_SUCCESS);
        });
        if (error)
            return error;
    }
    *phkResult = NewSubKeyHandle(parent, sub, samDesired);
    if (lpdwDisposition)
        *lpdwDisposition = disposition;
    return ERROR_SUCCESS;
}

// Changes nothing in the hive: it checks that the subkey is there now and records its path and the
// wanted rights under a new handle.
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
    std::lock_guard lock(reg::RegistryMutex());
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey parent;
    KeyPath sub;
    if (LONG error = ResolveSubKey(hKey, lpSubKey, parent, sub))
        return error;
    const Key* base;
    if (LONG error = ReadKey(parent, base))
        return error;
    if (!base->Find(sub))
        return ERROR_FILE_NOT_FOUND;
    *phkResult = NewSubKeyHandle(parent, sub, samDesired);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
    std::lock_guard lock(reg::RegistryMutex());
    // Predefined handles are not in the table, so closing one succeeds and does nothing.
    if (IsPredefined(hKey))
        return ERROR_SUCCESS;
    return Handles().keys.erase(hKey.value) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    std::lock_guard lock(reg::RegistryMutex());
    // Null is refused, but "" is accepted and means the key of the handle itself.
    if (!lpSubKey)
        return ERROR_INVALID_PARAMETER;
    OpenKey k;
    KeyPath sub;
    if (LONG error = ResolveSubKey(hKey, lpSubKey, k, sub))
        return error;
    // Also guarantees that target below has at least one name: a path is empty only for a hive's
    // root, and a handle to that is marked predefined.
    if (sub.empty() && k.predefined)
        return ERROR_ACCESS_DENIED;
    KeyPath target = Join(k.path, sub);
    return HiveOf(k).Change([&](Key& root, bool& changed) -> LONG {
        // Tells a handle whose own key is gone (ERROR_KEY_DELETED) from a subkey that is not there
        // (ERROR_FILE_NOT_FOUND).
        if (!root.Find(k.path))
            return k.predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
        // The entry is removed from its parent's subkeys, so the parent is looked up: for
        // Software\Kestal that is Software, and target.back() is Kestal.
        Key* parent = root.Find(std::span(target).first(target.size() - 1));
        if (!parent)
            return ERROR_FILE_NOT_FOUND;
        auto it = parent->subkeys.find(target.back());
        if (it == parent->subkeys.end())
            return ERROR_FILE_NOT_FOUND;
        if (!it->second->subkeys.empty())
            return ERROR_ACCESS_DENIED; // NT: a subtree is deleted from its leaves up by the caller
        parent->subkeys.erase(it);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    if (LONG error = ResolveWith(hKey, KEY_SET_VALUE, k))
        return error;
    std::string_view name = lpValueName ? lpValueName : "";
    // With create unset, a predefined key not yet in the file is not made just to delete from it;
    // the caller gets the same ERROR_FILE_NOT_FOUND as for a missing value.
    return ChangeKey(k, false, [&](Key& key, bool& changed) -> LONG {
        if (!key.DeleteValue(name))
            return ERROR_FILE_NOT_FOUND;
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    if (LONG error = ResolveWith(hKey, KEY_SET_VALUE, k))
        return error;
    std::string_view name = lpValueName ? lpValueName : "";
    // Null data is fine with a count of 0 and stores an empty value.
    if ((!lpData && cbData) || cbData > reg::kMaxValueData || !reg::IsValidValueName(name))
        return ERROR_INVALID_PARAMETER;
    std::vector<BYTE> data(lpData, lpData + cbData);
    // The data can be moved into the callback's call because Hive::Change runs it at most once.
    return ChangeKey(k, true, [&](Key& key, bool& changed) {
        if (key.SetValue(name, dwType, std::move(data)))
            changed = true; // the same value again leaves the file alone
        return LONG(ERROR_SUCCESS);
    });
}

LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    if (LONG error = ResolveWith(hKey, KEY_QUERY_VALUE, k))
        return error;
    // A buffer without its size cannot be filled; a size without a buffer is a query for the size
    // needed.
    if (lpData && !lpcbData)
        return ERROR_INVALID_PARAMETER;
    const Key* key;
    if (LONG error = ReadKey(k, key))
        return error;
    // A null name asks for the key's default value, as "" does.
    const reg::Value* v = key->FindValue(lpValueName ? lpValueName : "");
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*v, lpType, lpData, lpcbData);
}

LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    if (LONG error = ResolveWith(hKey, KEY_QUERY_VALUE, k))
        return error;
    if (!lpValueName || !lpcchValueName || (lpData && !lpcbData))
        return ERROR_INVALID_PARAMETER;
    const Key* key;
    if (LONG error = ReadKey(k, key))
        return error;
    if (dwIndex >= key->values.size())
        return ERROR_NO_MORE_ITEMS;
    const reg::Value& v = key->values[dwIndex];
    // The name goes first, and its size is overwritten even if the data then does not fit. After
    // "Path" *lpcchValueName is 4, too small for the same name again, so a caller that retries
    // must set it back to the buffer's size.
    if (LONG e = CopyName(v.name, lpValueName, lpcchValueName))
        return e;
    return CopyData(v, lpType, lpData, lpcbData);
}

LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                   LPDWORD lpcchClass, FILETIME* lpftLastWriteTime) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    if (LONG error = ResolveWith(hKey, KEY_ENUMERATE_SUB_KEYS, k))
        return error;
    if (!lpName || !lpcchName)
        return ERROR_INVALID_PARAMETER;
    const Key* key;
    if (LONG error = ReadKey(k, key))
        return error;
    // Must come before std::next below, which may not step past the end.
    if (dwIndex >= key->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    // The index counts through the subkeys as they stand now: once one is deleted, those after it
    // move down by one. A caller that deletes while it enumerates should go from the last index to
    // the first.
    if (LONG e = CopyName(std::next(key->subkeys.begin(), dwIndex)->first, lpName, lpcchName))
        return e;
    if (lpClass && lpcchClass)
        if (LONG e = CopyName("", lpClass, lpcchClass))
            return e;
    if (lpftLastWriteTime)
        *lpftLastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      FILETIME* lpftLastWriteTime) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    if (LONG error = ResolveWith(hKey, KEY_QUERY_VALUE, k))
        return error;
    const Key* key;
    if (LONG error = ReadKey(k, key))
        return error;
    // A class buffer needs room for at least the terminating zero, or the call ends here with
    // ERROR_MORE_DATA before any count is filled in.
    if (lpClass && lpcchClass) {
        if (LONG e = CopyName("", lpClass, lpcchClass))
            return e;
    } else if (lpcchClass) {
        *lpcchClass = 0;
    }
    // The longest names are counted without the terminating zero, so a caller adds 1 when it sizes
    // a buffer from them.
    size_t maxSubKey = 0, maxValueName = 0, maxValue = 0;
    for (const auto& [name, sub] : key->subkeys)
        maxSubKey = std::max(maxSubKey, name.size());
    for (const reg::Value& v : key->values) {
        maxValueName = std::max(maxValueName, v.name.size());
        maxValue = std::max(maxValue, v.data.size());
    }
    // Lets a caller pass null for each figure it does not want.
    auto put = [](LPDWORD out, size_t n) {
        if (out)
            *out = DWORD(n);
    };
    put(lpcSubKeys, key->subkeys.size());
    put(lpcbMaxSubKeyLen, maxSubKey);
    put(lpcbMaxClassLen, 0);
    put(lpcValues, key->values.size());
    put(lpcbMaxValueNameLen, maxValueName);
    put(lpcbMaxValueLen, maxValue);
    put(lpcbSecurityDescriptor, 0);
    if (lpftLastWriteTime)
        *lpftLastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

std::optional<std::string> RegistryHiveProblem(HKEY key) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    // A handle that stands for nothing gives no problem, the same answer as a sound hive.
    if (Resolve(key, k))
        return std::nullopt;
    return HiveOf(k).Problem();
}

LONG RegistryExportText(HKEY root, LPCSTR lpSubKey, std::string& text) {
    std::lock_guard lock(reg::RegistryMutex());
    OpenKey k;
    KeyPath sub;
    if (!IsPredefined(root))
        return ERROR_INVALID_HANDLE;
    if (LONG error = ResolveSubKey(root, lpSubKey, k, sub))
        return error;
    const Key* key;
    ReadKey(k, key); // a predefined key is always there
    // HKEY_CLASSES_ROOT lives in the hive of HKEY_LOCAL_MACHINE, so k.rootName would give the
    // wrong heading for it.
    std::string name = root == HKEY_CLASSES_ROOT ? "HKEY_CLASSES_ROOT" : k.rootName;
    // Walks down one name at a time instead of using Find, to gather each name as the tree spells
    // it rather than as the caller typed it.
    for (const std::string& part : sub) {
        auto it = key->subkeys.find(part);
        if (it == key->subkeys.end())
            return ERROR_FILE_NOT_FOUND;
        key = it->second.get();
        name += '\\';
        name += it->first;
    }
    text = regedit4::Format(*key, name, true);
    return ERROR_SUCCESS;
}

RegistryTransaction::RegistryTransaction() : lock_(reg::RegistryMutex()) {
    // The mutex is recursive, so a second transaction on the same thread gets past the lock and
    // has to be caught here. The throw gives back only this object's hold on the mutex; the batch
    // already open goes on.
    if (reg::BatchOpen())
        throw std::logic_error("RegistryTransaction: one is already open on this thread");
    reg::BeginBatch();
}

RegistryTransaction::~RegistryTransaction() {
    // Runs before the member lock_ is destroyed, so the hives are dropped and unlocked while the
    // mutex is still held.
    if (open_)
        reg::EndBatch(false);
}

LONG RegistryTransaction::Commit() {
    if (!open_)
        return ERROR_SUCCESS;
    // Cleared before the write, so that after a failed commit too the destructor does not end the
    // batch again and a second Commit does nothing.
    open_ = false;
    LONG result = reg::EndBatch(true);
    // Lets other threads in at once instead of when the object goes out of scope; later calls on
    // this thread are written one by one again.
    lock_.unlock();
    return result;
}

} // namespace win
