// The registry class of the component library: one open key at a time (CurrentKey), below RootKey.
// Key names starting with "\" are taken from the root, others from the current key when one is open.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/string_list.h"
#include "platform/win/registry.h"

namespace vcl {

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry {
public:
    explicit TRegistry(win::REGSAM access = win::KEY_ALL_ACCESS);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    win::REGSAM Access() const { return access_; }
    win::HKEY RootKey() const { return rootKey_; }
    // Closes the current key when the root changes.
    void SetRootKey(win::HKEY root);
    win::HKEY CurrentKey() const { return currentKey_; }
    const std::string& CurrentPath() const { return currentPath_; }

    // Makes the key the current one; creates it when missing and canCreate.
    bool OpenKey(const std::string& key, bool canCreate);
    bool OpenKeyReadOnly(const std::string& key);
    void CloseKey();
    // A key exists when it can be opened.
    bool KeyExists(const std::string& key);
    // Deletes the key with its subtree: subkeys from the last to the first, each the same way, then the
    // key itself; true only when the key itself was deleted.
    bool DeleteKey(const std::string& key);
    void GetKeyNames(TStringList& names);

    bool ValueExists(const std::string& name);
    TRegDataType GetDataType(const std::string& name);
    bool DeleteValue(const std::string& name);
    void GetValueNames(TStringList& names);

    // A missing value reads as ""; a value of another type raises ERegistryException, also an empty one.
    std::string ReadString(const std::string& name);
    // ERegistryException for a missing value or one of another type or size.
    int ReadInteger(const std::string& name);
    bool ReadBool(const std::string& name) { return ReadInteger(name) != 0; }
    // ERegistryException when the value cannot be written.
    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int value);
    void WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

private:
    // The key to open a name against, and the name without a leading "\".
    win::HKEY BaseKey(std::string& key) const;
    // The key opened with the current access, or null.
    win::HKEY OpenRaw(const std::string& key, win::REGSAM access);
    void ChangeKey(win::HKEY key, const std::string& path);
    bool QueryValue(const std::string& name, win::DWORD* type, std::string* data);
    // The names of the current key's subkeys or values.
    std::vector<std::string> EnumerateNames(bool keys) const;
    void PutData(const std::string& name, win::DWORD type, const void* data, win::DWORD size);

    win::HKEY rootKey_ = win::HKEY_CURRENT_USER;
    win::HKEY currentKey_;
    std::string currentPath_;
    win::REGSAM access_;
};

} // namespace vcl
