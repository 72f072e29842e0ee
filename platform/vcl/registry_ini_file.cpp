#include "platform/vcl/registry_ini_file.h"

namespace vcl {

TRegistryIniFile::TRegistryIniFile(std::string fileName, win::REGSAM access)
    : TCustomIniFile(std::move(fileName)), registry_(access) {
    registry_.OpenKey(FileName(), true);
}

template <class Action>
bool TRegistryIniFile::InSection(const std::string& section, bool create, Action action) {
    std::string store = registry_.CurrentPath();
    if (!registry_.OpenKey(section, create))
        return false;
    try {
        action();
    } catch (...) {
        registry_.OpenKey("\\" + store, false);
        throw;
    }
    registry_.OpenKey("\\" + store, false);
    return true;
}

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& defaultValue) {
    std::string value = defaultValue;
    InSection(section, false, [&] {
        if (registry_.ValueExists(ident))
            value = registry_.ReadString(ident);
    });
    return value;
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& ident,
                                   const std::string& value) {
    InSection(section, true, [&] { registry_.WriteString(ident, value); });
}

int TRegistryIniFile::ReadInteger(const std::string& section, const std::string& ident, int defaultValue) {
    int value = defaultValue;
    InSection(section, false, [&] {
        if (!registry_.ValueExists(ident))
            return;
        if (registry_.GetDataType(ident) == rdString)
            value = StrToIntOpt(registry_.ReadString(ident)).value_or(defaultValue);
        else
            value = registry_.ReadInteger(ident);
    });
    return value;
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    InSection(section, true, [&] {
        TRegDataType type = registry_.ValueExists(ident) ? registry_.GetDataType(ident) : rdInteger;
        if (type == rdString || type == rdExpandString)
            registry_.WriteString(ident, std::to_string(value));
        else
            registry_.WriteInteger(ident, value);
    });
}

void TRegistryIniFile::ReadSections(TStringList& sections) {
    registry_.GetKeyNames(sections);
}

void TRegistryIniFile::ReadSection(const std::string& section, TStringList& keys) {
    keys.Clear();
    InSection(section, false, [&] { registry_.GetValueNames(keys); });
}

void TRegistryIniFile::EraseSection(const std::string& section) {
    registry_.DeleteKey(section);
}

void TRegistryIniFile::DeleteKey(const std::string& section, const std::string& ident) {
    InSection(section, false, [&] { registry_.DeleteValue(ident); });
}

} // namespace vcl
