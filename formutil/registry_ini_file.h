// The store in the registry: a key below HKEY_CURRENT_USER, one subkey per section, one value per
// key. Strings are string values; integers are DWORD values, except that a key already held as a
// string is written back as its decimal text. Reading an integer accepts a DWORD or a decimal string
// (the default when it does not convert); a value of another type raises ERegistryException.
#pragma once

#include <string>

#include "formutil/custom_ini_file.h"
#include "platform/win/types.h"

namespace formutil {

class TRegistryIniFile : public TCustomIniFile {
public:
    // Opens the key, creating it when missing (also when the store is only read).
    explicit TRegistryIniFile(const std::string& fileName);
    ~TRegistryIniFile() override;

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) override;
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    int ReadInteger(const std::string& section, const std::string& ident, int defaultValue) override;
    void WriteInteger(const std::string& section, const std::string& ident, int value) override;

private:
    class TSectionKey;

    std::string fileName_;
    win::HKEY key_;
};

} // namespace formutil
