// The sectioned store in the registry: the store is a key of HKEY_CURRENT_USER named by the file name
// (opened, and created when missing, also for reading), a section is a subkey created when first
// written, a key is a value. Integers are DWORD values, unless a string value of that name exists:
// then their decimal text is written; reading takes a DWORD or converts a string (the default when it
// does not convert). Values of other types raise ERegistryException. A store that cannot be opened
// reads as empty and raises ERegistryException on writing, as does a section that cannot be made.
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
    // Runs action with a registry object whose current key is the section's subkey (created first
    // when create); false when the section is missing or the store is not open.
    template <class Action> bool InSection(const std::string& section, bool create, Action action);
    // Runs write in the section, creating it; raises when it cannot be made.
    template <class Write>
    void WriteInSection(const std::string& section, const std::string& ident, Write write);

    TRegistry registry_;
};

} // namespace vcl
