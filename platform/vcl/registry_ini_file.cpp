/*
 * Maps sections and keys onto registry subkeys and values. One registry object holds the store's
 * key open for the life of the file object, and InSection opens a short-lived second one for each
 * access to a section. Reads pass create as false and so never make a section, while writes go
 * through WriteInSection, which makes it or raises.
 */
#include "platform/vcl/registry_ini_file.h"

#include "platform/vcl/exceptions.h"

namespace vcl {

TRegistryIniFile::TRegistryIniFile(std::string fileName, win::REGSAM access)
    : TCustomIniFile(std::move(fileName)), registry_(access) {
    // A failure raises nothing here; it leaves no current key, which the methods below take as the
    // sign of an unopened store.
    registry_.OpenKey(FileName(), true);
}

template <class Action>
bool TRegistryIniFile::InSection(const std::string& section, bool create, Action action) {
    // A store that could not be opened has no sections.
    if (!registry_.CurrentKey())
        return false;
    TRegistry key(registry_.Access());
    // The store's key serves as the root of a separate object, so section names resolve below it
    // and the store's own current key never moves. That object closes only the section's key when
    // it goes out of scope.
    key.SetRootKey(registry_.CurrentKey());
    if (!key.OpenKey(section, create))
        return false;
    action(key);
    return true;
}

template <class Write>
void TRegistryIniFile::WriteInSection(const std::string& section, const std::string& ident, Write write) {
    if (!InSection(section, true, write))
        throw ERegistryException("Failed to set data for '" + ident + "'");
}

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& defaultValue) {
    std::string value = defaultValue;
    InSection(section, false, [&](TRegistry& key) {
        // Only a missing value gives the default; an existing empty string is returned as it is.
        if (key.ValueExists(ident))
            value = key.ReadString(ident);
    });
    return value;
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& ident,
                                   const std::string& value) {
    WriteInSection(section, ident, [&](TRegistry& key) { key.WriteString(ident, value); });
}

int TRegistryIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) {
    int value = defaultValue;
    InSection(section, false, [&](TRegistry& key) {
        if (!key.ValueExists(ident))
            return;
        TRegDataType type = key.GetDataType(ident);
        // A string that does not convert gives the default, whereas a value that is neither string
        // nor DWORD raises in ReadInteger.
        if (type == rdString || type == rdExpandString)
            value = ParseDecimal(key.ReadString(ident)).value_or(defaultValue);
        else
            value = key.ReadInteger(ident);
    });
    return value;
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteInSection(section, ident, [&](TRegistry& key) {
        // Keeps the type already stored: writing 7 over the string "5" stores "7", and a new value
        // becomes a DWORD.
        TRegDataType type = key.ValueExists(ident) ? key.GetDataType(ident) : rdInteger;
        if (type == rdString || type == rdExpandString)
            key.WriteString(ident, std::to_string(value));
        else
            key.WriteInteger(ident, value);
    });
}

void TRegistryIniFile::ReadSections(TStringList& sections) {
    // With no store open the listing fails inside the registry object and the result is an empty
    // list.
    registry_.GetKeyNames(sections);
}

void TRegistryIniFile::ReadSection(const std::string& section, TStringList& keys) {
    // Cleared first, because the action does not run for a missing section and old names would
    // remain.
    keys.Clear();
    InSection(section, false, [&](TRegistry& key) { key.GetValueNames(keys); });
}

void TRegistryIniFile::EraseSection(const std::string& section) {
    // Without the store the name would be taken from the root.
    if (registry_.CurrentKey())
        registry_.DeleteKey(section);
}

void TRegistryIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    // The results are dropped, so deleting from a missing section or a missing key does nothing.
    InSection(section, false, [&](TRegistry& key) { key.DeleteValue(ident); });
}

} // namespace vcl
