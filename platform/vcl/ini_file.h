// Ini files through the private-profile API. A file named without a path is the file of that name in
// the Windows directory.
#pragma once

#include "platform/vcl/custom_ini_file.h"

namespace vcl {

class TIniFile : public TCustomIniFile {
public:
    explicit TIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {}

    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defaultValue) override;
    // EIniFileException when the file cannot be written.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value) override;
    void ReadSections(TStringList& sections) override;
    void ReadSection(const std::string& section, TStringList& keys) override;
    // EIniFileException when the file cannot be written.
    void EraseSection(const std::string& section) override;
    // Reports nothing, whatever happens.
    void DeleteKey(const std::string& section, const std::string& ident) override;

private:
    [[noreturn]] void WriteError() const;
    // The zero-separated list the profile API returns, whole.
    std::vector<std::string> ReadList(const char* section);
};

} // namespace vcl
