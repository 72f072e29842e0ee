/*
 * Wraps the Windows registry calls around one owned handle, the current key, and a root handle
 * that is used but never closed here. Names are resolved by BaseKey; OpenKey replaces the current
 * key, and the value methods then work on it. Reads go through QueryValue and writes through
 * PutData. Failures to open, delete or list show in the result, while unsuitable data and failed
 * writes raise ERegistryException.
 */
#include "platform/vcl/registry.h"

#include <cstring>
#include <vector>

#include "platform/vcl/exceptions.h"
#include "platform/win/errors.h"

namespace vcl {

namespace {

// Registry types without a case of their own become rdUnknown, which the typed readers reject.
TRegDataType DataTypeOf(win::DWORD type) {
    switch (type) {
    case win::REG_SZ:
        return rdString;
    case win::REG_EXPAND_SZ:
        return rdExpandString;
    case win::REG_DWORD:
        return rdInteger;
    case win::REG_BINARY:
        return rdBinary;
    default:
        return rdUnknown;
    }
}

[[noreturn]] void InvalidType(const std::string& name) {
    throw ERegistryException("Invalid data type for '" + name + "'");
}

} // namespace

TRegistry::TRegistry(win::REGSAM access) : access_(access) {}

TRegistry::~TRegistry() {
    CloseKey();
}

// Relative names would mean something else under a new root, so the current key is given up. The
// old root handle is not closed; it stays with whoever supplied it.
void TRegistry::SetRootKey(win::HKEY root) {
    if (root == rootKey_)
        return;
    rootKey_ = root;
    CloseKey();
}

// Changes its argument: "\Software" becomes "Software" and is taken from the root, and only one
// backslash is removed. Callers pass a copy and then use the shortened name with the returned
// handle.
win::HKEY TRegistry::BaseKey(std::string& key) const {
    if (!key.empty() && key.front() == '\\') {
        key.erase(0, 1);
        return rootKey_;
    }
    return currentKey_ ? currentKey_ : rootKey_;
}

// The caller owns the returned handle and must close it; the current key is left alone.
win::HKEY TRegistry::OpenRaw(const std::string& key, win::REGSAM access) {
    std::string name = key;
    win::HKEY base = BaseKey(name);
    win::HKEY opened;
    return win::RegOpenKeyExA(base, name.c_str(), 0, access, &opened) == win::ERROR_SUCCESS ? opened
                                                                                            : win::HKEY{};
}

// Takes ownership of the handle; CloseKey or the destructor closes it later.
void TRegistry::ChangeKey(win::HKEY key, const std::string& path) {
    CloseKey();
    currentKey_ = key;
    currentPath_ = path;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
    std::string name = key;
    bool relative = key.empty() || key.front() != '\\';
    win::HKEY base = BaseKey(name);
    win::HKEY opened;
    // An empty name stands for the base key itself, which needs opening but no creating.
    win::LONG result =
        !canCreate || name.empty()
            ? win::RegOpenKeyExA(base, name.c_str(), 0, access_, &opened)
            : win::RegCreateKeyExA(base, name.c_str(), 0, nullptr, win::REG_OPTION_NON_VOLATILE, access_,
                                   nullptr, &opened, nullptr);
    // The old key is still current at this point, so a failed open leaves it in place.
    if (result != win::ERROR_SUCCESS)
        return false;
    // The new handle was opened before the old one is closed, since a relative name needs the old
    // one as its base. The path is also built before ChangeKey clears it: opening "B" under
    // "Software\A" gives "Software\A\B", while "\B" gives "B".
    ChangeKey(opened, relative && currentKey_ && !currentPath_.empty() ? currentPath_ + "\\" + name : name);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
    win::REGSAM access = access_;
    // OpenKey takes its rights from access_, so the field is switched for this one call and then
    // restored.
    access_ = win::KEY_READ;
    bool opened = OpenKey(key, false);
    access_ = access;
    return opened;
}

void TRegistry::CloseKey() {
    if (currentKey_)
        win::RegCloseKey(currentKey_);
    // Clearing the handle makes a repeated call harmless, and BaseKey falls back to the root.
    currentKey_ = nullptr;
    currentPath_.clear();
}

bool TRegistry::KeyExists(const std::string& key) {
    win::HKEY opened = OpenRaw(key, win::KEY_READ);
    if (opened)
        win::RegCloseKey(opened);
    return bool(opened);
}

bool TRegistry::DeleteKey(const std::string& key) {
    // Base and name are settled before the current key is switched below, because the final delete
    // needs them as they were.
    std::string name = key;
    win::HKEY base = BaseKey(name);
    win::HKEY doomed = OpenRaw(key, access_);
    if (doomed) {
        win::HKEY previous = currentKey_;
        // The recursive calls pass bare subkey names, which BaseKey resolves against the current
        // key, so the doomed key takes that place until its children are gone.
        currentKey_ = doomed;
        win::DWORD subKeys = 0, longest = 0;
        if (win::RegQueryInfoKeyA(doomed, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr) == win::ERROR_SUCCESS)
            for (win::DWORD i = subKeys; i-- > 0;) {
                // The longest length reported leaves out the terminating null, hence the extra
                // character.
                std::vector<char> buffer(longest + 1);
                win::DWORD length = longest + 1;
                if (win::RegEnumKeyExA(doomed, i, buffer.data(), &length, nullptr, nullptr, nullptr,
                                       nullptr) == win::ERROR_SUCCESS)
                    DeleteKey(std::string(buffer.data(), length));
            }
        // Restored without CloseKey, so the caller's current key stays open throughout.
        currentKey_ = previous;
        win::RegCloseKey(doomed);
    }
    // Windows refuses to delete a key that still has subkeys, so a child that could not be removed
    // makes this false as well. The delete is tried even when the key could not be opened.
    return win::RegDeleteKeyA(base, name.c_str()) == win::ERROR_SUCCESS;
}

// Subkeys and values are listed by different calls but share the loop; the flag also picks which
// count and longest length are asked for. A failed query, as with no open key, gives an empty
// list.
std::vector<std::string> TRegistry::EnumerateNames(bool keys) const {
    win::DWORD count = 0, longest = 0;
    win::LONG info = keys ? win::RegQueryInfoKeyA(currentKey_, nullptr, nullptr, nullptr, &count, &longest,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)
                          : win::RegQueryInfoKeyA(currentKey_, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, &count, &longest, nullptr, nullptr, nullptr);
    std::vector<std::string> names;
    if (info != win::ERROR_SUCCESS)
        return names;
    std::vector<char> buffer(longest + 1);
    for (win::DWORD i = 0; i < count; ++i) {
        // Reset on each pass, because the call overwrites it with the length of the name it
        // returned.
        win::DWORD length = longest + 1;
        win::LONG result = keys ? win::RegEnumKeyExA(currentKey_, i, buffer.data(), &length, nullptr, nullptr,
                                                     nullptr, nullptr)
                                : win::RegEnumValueA(currentKey_, i, buffer.data(), &length, nullptr, nullptr,
                                                     nullptr, nullptr);
        if (result == win::ERROR_SUCCESS)
            names.emplace_back(buffer.data(), length);
    }
    return names;
}

void TRegistry::GetKeyNames(TStringList& names) {
    names.SetList(EnumerateNames(true));
}

void TRegistry::GetValueNames(TStringList& names) {
    names.SetList(EnumerateNames(false));
}

// Asks for the size first, then fetches that many bytes. With a null data pointer only the type is
// reported, which is enough to test for existence. The data comes back raw, including a string's
// terminating null.
bool TRegistry::QueryValue(const std::string& name, win::DWORD* type, std::string* data) {
    win::DWORD size = 0;
    if (win::RegQueryValueExA(currentKey_, name.c_str(), nullptr, type, nullptr, &size) != win::ERROR_SUCCESS)
        return false;
    if (!data)
        return true;
    data->assign(size, '\0');
    return win::RegQueryValueExA(currentKey_, name.c_str(), nullptr, type,
                                 reinterpret_cast<win::BYTE*>(data->data()), &size) == win::ERROR_SUCCESS;
}

bool TRegistry::ValueExists(const std::string& name) {
    win::DWORD type;
    return QueryValue(name, &type, nullptr);
}

// A missing value and one of an unmapped type both give rdUnknown; ValueExists tells them apart.
TRegDataType TRegistry::GetDataType(const std::string& name) {
    win::DWORD type;
    return QueryValue(name, &type, nullptr) ? DataTypeOf(type) : rdUnknown;
}

bool TRegistry::DeleteValue(const std::string& name) {
    return win::RegDeleteValueA(currentKey_, name.c_str()) == win::ERROR_SUCCESS;
}

std::string TRegistry::ReadString(const std::string& name) {
    win::DWORD type;
    std::string data;
    if (!QueryValue(name, &type, &data))
        return "";
    if (DataTypeOf(type) != rdString && DataTypeOf(type) != rdExpandString)
        InvalidType(name);
    // Cuts at the first null: the 4 stored bytes of "abc" give 3 characters. Data without a null
    // is returned whole, since find then yields npos.
    return data.substr(0, data.find('\0'));
}

int TRegistry::ReadInteger(const std::string& name) {
    win::DWORD type;
    std::string data;
    if (!QueryValue(name, &type, &data))
        throw ERegistryException("Failed to get data for '" + name + "'");
    // The size check guarantees that the copy below reads exactly 4 bytes.
    if (DataTypeOf(type) != rdInteger || data.size() != sizeof(std::int32_t))
        InvalidType(name);
    std::int32_t value;
    std::memcpy(&value, data.data(), sizeof(value));
    return value;
}

void TRegistry::PutData(const std::string& name, win::DWORD type, const void* data, win::DWORD size) {
    if (win::RegSetValueExA(currentKey_, name.c_str(), 0, type, static_cast<const win::BYTE*>(data), size) !=
        win::ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + name + "'");
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    // The terminating null is stored too, so "abc" takes 4 bytes.
    PutData(name, win::REG_SZ, value.c_str(), win::DWORD(value.size() + 1));
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    std::int32_t data = value;
    PutData(name, win::REG_DWORD, &data, sizeof(data));
}

} // namespace vcl
