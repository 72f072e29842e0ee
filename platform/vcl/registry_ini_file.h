// The sectioned store in the registry: the store is a key of HKEY_CURRENT_USER named by the file name
// (opened, and created when missing, also for reading), a section is a subkey created when first
// written, a key is a value. Integers are DWORD values, unless a string value of that name exists:
// then their decimal text is written; reading takes a DWORD or converts a string (the default when it
// does not convert). Values of other types raise ERegistryException.
#pragma once

#include "platform/vcl/custom_ini_file.h"
#include "platform/vcl/registry.h"

namespace vcl {

class TRegistryIniFile : public TCustomIniFile {
public:
    explicit TRegistryIniFile(std::string fileName, win::REGSAM access = win::KEY_ALL_ACCESS);

    TRegistry& Registry() { return registry_; }

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) override;
    void WriteInteger(const std::string& section, const std::string& ident, int value) override;
    void ReadSections(TStringList& sections) override;
    void ReadSection(const std::string& section, TStringList& keys) override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& ident) override;

private:
    // Runs action with the section's subkey as the current key (creating it first when create);
    // false when the section is missing.
    template <class Action> bool InSection(const std::string& section, bool create, Action action);

    TRegistry registry_;
};

} // namespace vcl
